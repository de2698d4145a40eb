#pragma once

#include <QWidget>

// The main window's content. A simple stand-in until the sidebar and panes land.
class ContentView : public QWidget {
    Q_OBJECT
public:
    explicit ContentView(QWidget *parent = nullptr);
};

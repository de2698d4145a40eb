#pragma once

#include <QWidget>

// The dock as the user sees it: the content of one dock window.
class FloatingUI : public QWidget {
    Q_OBJECT
public:
    explicit FloatingUI(QWidget *parent = nullptr);
};

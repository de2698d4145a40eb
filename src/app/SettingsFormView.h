#pragma once

#include <QWidget>

#include <functional>

// The app-settings sheet. A simple stand-in until the settings form lands;
// `isSettingsSheetPresented` is set to false to close it.
class SettingsFormView : public QWidget {
    Q_OBJECT
public:
    explicit SettingsFormView(std::function<void(bool)> isSettingsSheetPresented, QWidget *parent = nullptr);
};

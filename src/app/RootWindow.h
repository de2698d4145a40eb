#pragma once

#include <QMainWindow>

#include <functional>

class AlwaysOnTopWindowManager;
class SettingsSheet;

// A main window: the root content under the application menu ("About Vantrel",
// "Settings...", "Close Window").
class RootWindow : public QMainWindow {
    Q_OBJECT
public:
    RootWindow(SettingsSheet &sheet, std::function<AlwaysOnTopWindowManager *()> windowManager,
               bool customDockSupported, QWidget *parent = nullptr);

    // The notice the About panel shows below the version.
    static QString aboutNotice();
};

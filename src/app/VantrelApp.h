#pragma once

#include "app/AppDelegate.h"
#include "app/RootWindow.h"
#include "app/SettingsSheet.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

// The application: its delegate, the menu-tracking relay, and the main windows
// that "Vantrel://App" opens.
class VantrelApp : public QObject {
    Q_OBJECT
public:
    VantrelApp(const DockEnvironment &dock, ActivationPolicy &policy, Workspace &workspace,
               QObject *parent = nullptr);
    ~VantrelApp() override;

    // Opens the first window, then finishes launching.
    void launch();

    RootWindow *window() const { return m_window; }

public slots:
    // "Vantrel://App" brings a main window to the front, opening one when none is open.
    void handleUrl(const QUrl &url);

private:
    void openWindow();

    AppDelegate m_appDelegate;
    SettingsSheet m_settingsSheet;
    const bool m_supported;
    QPointer<RootWindow> m_window;
};

// Closes the key window and opens the main window again through the program's own URL.
void openAppWindow();

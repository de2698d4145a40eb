#pragma once

#include "app/AppDelegate.h"
#include "app/MenuTrackingHelper.h"
#include "app/RootWindow.h"
#include "app/SettingsSheet.h"
#include "kit/pages/PaneServices.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

class Scheduler;

// The application: its delegate, the menu-tracking relay, and the main windows
// that "Vantrel://App" opens. A closed window is discarded with all its
// content, and the memory it held goes back to the system; the next one is
// built afresh from the stored settings.
class VantrelApp : public QObject {
    Q_OBJECT
public:
    // The main windows use `panes`; shared docks are installed with `themes`.
    VantrelApp(const DockEnvironment &dock, const PaneServices &panes, ThemeInstaller &themes, ActivationPolicy &policy,
               Workspace &workspace, QObject *parent = nullptr);
    ~VantrelApp() override;

    // Finishes launching, the dock's windows shown, then opens the first window.
    void launch();

    RootWindow *window() const { return m_window; }

public slots:
    // "Vantrel://App" brings a main window to the front, opening one when none is open.
    void handleUrl(const QUrl &url);

private:
    void openWindow();
    void releaseClosedWindowMemory();

    Scheduler &m_scheduler;
    const PaneServices m_panes;
    MenuTrackingHelper m_menuTracking;
    AppDelegate m_appDelegate;
    SettingsSheet m_settingsSheet;
    QPointer<RootWindow> m_window;
};

// Closes the key window and opens the main window again through the program's own URL.
void openAppWindow();

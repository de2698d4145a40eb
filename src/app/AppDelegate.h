#pragma once

#include "dock/window/AlwaysOnTopWindowManager.h"
#include "platform/desktop/ActivationPolicy.h"
#include "platform/settings/Setting.h"

#include <QObject>
#include <QWidgetList>

#include <functional>
#include <memory>

class StatusItem;
class ThemeInstaller;
class Workspace;

// Sets the program up once it has launched: the dock's window manager, the
// status item, and the observers that rebuild the dock on display changes,
// show or remove the status item, and keep the activation policy right.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    AppDelegate(const DockEnvironment &dock, ActivationPolicy &policy, Workspace &workspace, ThemeInstaller &themes,
                QObject *parent = nullptr);
    ~AppDelegate() override;

    // Opens a main window; set by the application.
    void setOpenAppWindow(std::function<void()> openAppWindow) { m_openAppWindow = std::move(openAppWindow); }

    void applicationDidFinishLaunching();

    AlwaysOnTopWindowManager *windowManager() const { return m_windowManager.get(); }
    StatusItem *statusItem() const { return m_statusItem.get(); }

    void handleDisplayChanges();
    void toggleMenuBarIcon();
    void checkClipboardForTheme();
    void showAppWindow();
    void showSupport();
    void openReddit();
    void openXCommunity();
    void quitApp();

    void updateActivationPolicy();
    void scheduleActivationPolicyUpdate();
    // Regular while a visible window of normal level is open: floating and tool windows do not count.
    static ActivationPolicy::Policy activationPolicyFor(const QWidgetList &windows);
    // The first visible window of normal level: the main window in practice.
    static QWidget *firstNormalWindow(const QWidgetList &windows);
    // Restores `window` if it is minimised, raises it and gives it the keyboard.
    static void bringForward(QWidget *window);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupMenuBarIcon();
    void openURLString(const QString &text);

    DockEnvironment m_dock;
    ActivationPolicy &m_policy;
    Workspace &m_workspace;
    ThemeInstaller &m_themes;
    Setting<bool> m_hideInMenuBar;
    std::unique_ptr<AlwaysOnTopWindowManager> m_windowManager;
    std::unique_ptr<StatusItem> m_statusItem;
    std::function<void()> m_openAppWindow;
};

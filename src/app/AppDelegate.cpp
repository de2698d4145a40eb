/*
 * Wires the program up after launch, then reacts to events. The window manager rebuilds the dock
 * windows at launch and on screen changes. A setting shows or drops the status item, whose actions
 * call back here. Becoming active checks the clipboard for a theme. An application-wide event
 * filter recomputes the activation policy as windows activate or close. A close is handled after a
 * delay, because the closing window still counts as visible when its event arrives.
 */
#include "app/AppDelegate.h"

#include "app/StatusItem.h"
#include "items/SettingsKeys.h"
#include "platform/desktop/Screens.h"
#include "platform/desktop/Workspace.h"
#include "platform/settings/UserDefaults.h"
#include "themes/ClipboardThemeCheck.h"
#include "themes/ThemeInstaller.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QUrl>
#include <QWidget>

using namespace std::chrono_literals;

AppDelegate::AppDelegate(const DockEnvironment &dock, ActivationPolicy &policy, Workspace &workspace,
                         ThemeInstaller &themes, QObject *parent)
    : QObject(parent)
    , m_dock(dock)
    , m_policy(policy)
    , m_workspace(workspace)
    , m_themes(themes)
    , m_hideInMenuBar(Keys::hideInMenuBar, dock.defaults)
{
}

AppDelegate::~AppDelegate()
{
    // The filter is removed only while an application object still exists.
    if (qApp)
        qApp->removeEventFilter(this);
}

void AppDelegate::applicationDidFinishLaunching()
{
    // A manager made earlier is kept, and closing before creating rebuilds its windows rather than
    // adding a second set.
    if (!m_windowManager)
        m_windowManager = std::make_unique<AlwaysOnTopWindowManager>(m_dock);
    m_windowManager->closeDockWindows();
    m_windowManager->createDockWindows();

    // Applies the setting's current value before its changes are observed.
    toggleMenuBarIcon();

    connect(&m_dock.screens, &Screens::parametersChanged, this, &AppDelegate::handleDisplayChanges);
    m_hideInMenuBar.onChanged(this, [this] { toggleMenuBarIcon(); });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            checkClipboardForTheme();
    });

    updateActivationPolicy();
    // Installed last, once the policy already reflects the windows open at launch.
    qApp->installEventFilter(this);
}

void AppDelegate::handleDisplayChanges()
{
    if (!m_windowManager)
        return;
    m_windowManager->closeDockWindows();
    m_windowManager->createDockWindows();
}

void AppDelegate::toggleMenuBarIcon()
{
    // The status item exists only while the setting is false; setup returns early when it exists,
    // so a repeated toggle makes no second item.
    if (!m_hideInMenuBar())
        setupMenuBarIcon();
    else
        m_statusItem.reset();
}

void AppDelegate::setupMenuBarIcon()
{
    if (m_statusItem)
        return;
    m_statusItem = std::make_unique<StatusItem>(StatusItem::Actions{
        [this] { showAppWindow(); },
        [this] { showSupport(); },
        [this] { openReddit(); },
        [this] { openXCommunity(); },
        [this] { quitApp(); },
    });
}

void AppDelegate::checkClipboardForTheme()
{
    ::checkClipboardForTheme(*QGuiApplication::clipboard(), m_themes);
}

void AppDelegate::showAppWindow()
{
    QWidget *window = QApplication::activeWindow();
    if (!window)
        window = firstNormalWindow(QApplication::topLevelWidgets());
    // With no visible normal window, the callback set by the application opens one; if none was
    // set, nothing happens.
    if (window)
        bringForward(window);
    else if (m_openAppWindow)
        m_openAppWindow();
}

void AppDelegate::bringForward(QWidget *window)
{
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

void AppDelegate::showSupport()
{
    openURLString(QStringLiteral("https://vantrel.app/support"));
}

void AppDelegate::openReddit()
{
    openURLString(QStringLiteral("https://www.reddit.com/r/Vantrel/"));
}

void AppDelegate::openXCommunity()
{
    openURLString(QStringLiteral("https://x.com/VantrelApp"));
}

void AppDelegate::quitApp()
{
    QCoreApplication::quit();
}

void AppDelegate::openURLString(const QString &text)
{
    // Strict parsing rejects malformed text instead of repairing it, so an invalid string opens
    // nothing.
    const QUrl url(text, QUrl::StrictMode);
    if (url.isValid())
        m_workspace.openUrl(url);
}

QWidget *AppDelegate::firstNormalWindow(const QWidgetList &windows)
{
    for (QWidget *window : windows) {
        if (!window->isWindow() || !window->isVisible())
            continue;
        const Qt::WindowType type = window->windowType();
        // Stay-on-top windows and types other than window or dialog, such as tools and popups, are
        // skipped.
        if ((type == Qt::Window || type == Qt::Dialog) && !window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            return window;
    }
    return nullptr;
}

ActivationPolicy::Policy AppDelegate::activationPolicyFor(const QWidgetList &windows)
{
    return firstNormalWindow(windows) ? ActivationPolicy::Policy::Regular : ActivationPolicy::Policy::Accessory;
}

void AppDelegate::updateActivationPolicy()
{
    m_policy.setPolicy(activationPolicyFor(QApplication::topLevelWidgets()));
}

void AppDelegate::scheduleActivationPolicyUpdate()
{
    // By then the closing window is no longer visible.
    m_dock.scheduler.singleShot(100ms, this, [this] { updateActivationPolicy(); });
}

bool AppDelegate::eventFilter(QObject *watched, QEvent *event)
{
    // Only top-level widgets count, and every event is passed on, since the base filter's result
    // is returned.
    if (watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow()) {
        if (event->type() == QEvent::WindowActivate)
            updateActivationPolicy();
        else if (event->type() == QEvent::Close)
            scheduleActivationPolicyUpdate();
    }
    return QObject::eventFilter(watched, event);
}

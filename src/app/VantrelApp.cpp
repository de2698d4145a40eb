#include "app/VantrelApp.h"

#include "platform/system/FreedMemory.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFont>
#include <QPixmapCache>

namespace {

using namespace std::chrono_literals;

const QString appUrl = QStringLiteral("Vantrel://App");

// Long enough for the objects the window's content hands to deleteLater() to go too.
constexpr auto releaseDelay = 1s;

} // namespace

VantrelApp::VantrelApp(const DockEnvironment &dock, const PaneServices &panes, ThemeInstaller &themes,
                       ActivationPolicy &policy, Workspace &workspace, QObject *parent)
    : QObject(parent)
    , m_scheduler(dock.scheduler)
    , m_panes(panes)
    , m_menuTracking(dock.notifications)
    , m_appDelegate(dock, policy, workspace, themes)
{
    m_appDelegate.setOpenAppWindow([this] { openWindow(); });
    QDesktopServices::setUrlHandler(QStringLiteral("vantrel"), this, "handleUrl");
}

VantrelApp::~VantrelApp()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("vantrel"));
    if (m_window)
        disconnect(m_window, nullptr, this, nullptr);
    delete m_window;
}

void VantrelApp::launch()
{
    // The dock goes on screen first: building the main window takes a while.
    m_appDelegate.applicationDidFinishLaunching();
    openWindow();
}

void VantrelApp::handleUrl(const QUrl &url)
{
    if (url.host().compare(QLatin1String("App"), Qt::CaseInsensitive) != 0)
        return;
    if (m_window && m_window->isVisible()) {
        AppDelegate::bringForward(m_window);
        return;
    }
    openWindow();
}

void VantrelApp::openWindow()
{
    // The sheet of a window that closed with it open went with that window.
    m_settingsSheet.setPresented(false);
    AppDelegate *delegate = &m_appDelegate;
    m_window = new RootWindow(m_settingsSheet, [delegate] { return delegate->windowManager(); }, m_panes);
    connect(m_window, &QObject::destroyed, this,
        [this] { m_scheduler.singleShot(releaseDelay, this, [this] { releaseClosedWindowMemory(); }); });
    m_window->show();
    m_window->activateWindow();
}

void VantrelApp::releaseClosedWindowMemory()
{
    // A window opened since then still uses both.
    if (m_window)
        return;
    // Mostly the symbols drawn for the window; the dock redraws what it still shows.
    QPixmapCache::clear();
    // The font engines the window's text loaded, each with its glyphs and its
    // font file mapped; the dock's text finds its own again as it next draws.
    QFont::cleanup();
    FreedMemory::release();
}

void openAppWindow()
{
    if (QWidget *key = QApplication::activeWindow())
        key->close();
    QDesktopServices::openUrl(QUrl(appUrl));
}

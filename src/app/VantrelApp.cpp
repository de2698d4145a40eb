#include "app/VantrelApp.h"

#include "app/MenuTrackingHelper.h"

#include <QApplication>
#include <QDesktopServices>

namespace {

const QString appUrl = QStringLiteral("Vantrel://App");

} // namespace

VantrelApp::VantrelApp(const DockEnvironment &dock, ActivationPolicy &policy, Workspace &workspace, QObject *parent)
    : QObject(parent)
    , m_appDelegate(dock, policy, workspace)
    , m_supported(dock.customDockSupported)
{
    MenuTrackingHelper::shared();
    m_appDelegate.setOpenAppWindow([this] { openWindow(); });
    QDesktopServices::setUrlHandler(QStringLiteral("vantrel"), this, "handleUrl");
}

VantrelApp::~VantrelApp()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("vantrel"));
    delete m_window;
}

void VantrelApp::launch()
{
    openWindow();
    m_appDelegate.applicationDidFinishLaunching();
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
    AppDelegate *delegate = &m_appDelegate;
    m_window = new RootWindow(m_settingsSheet, [delegate] { return delegate->windowManager(); }, m_supported);
    m_window->show();
    m_window->activateWindow();
}

void openAppWindow()
{
    if (QWidget *key = QApplication::activeWindow())
        key->close();
    QDesktopServices::openUrl(QUrl(appUrl));
}

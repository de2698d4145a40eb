#include "platform/session/WindowSystemBackends.h"

#include "platform/desktop/BlurBehind.h"
#include "platform/desktop/FloatingWindow.h"
#include "platform/desktop/ModifierKeys.h"
#include "platform/desktop/PointerDevice.h"
#include "platform/desktop/WindowPictures.h"
#include "platform/desktop/ScreenCoordinates.h"
#include "platform/desktop/WindowList.h"
#include "platform/desktop/WindowSystem.h"
#include "platform/desktop/Workspace.h"
#include "platform/wayland/WaylandToplevelList.h"
#include "platform/x11/X11BlurBehind.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11FloatingWindow.h"
#include "platform/x11/X11ModifierKeys.h"
#include "platform/x11/X11PointerDevice.h"
#include "platform/x11/X11WindowList.h"
#include "platform/x11/X11WindowPictures.h"
#include "platform/x11/X11Workspace.h"

#include <QCursor>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

namespace {

// Knows only where Qt's cursor is, with zero and false in the other fields; watch ignores what it
// is handed, so no change is ever reported.
class CursorPointerDevice : public PointerDevice {
public:
    PointerState state() const override { return { ScreenCoordinates::fromQt(QPointF(QCursor::pos())), 0, false }; }
    void watch(Changes) override { }
};

class NoModifierKeys : public ModifierKeys {
public:
    quint64 currentFlags() const override { return 0; }
};

class NoWindowList : public WindowList {
public:
    QList<ListedWindow> onScreenWindows() const override { return {}; }
    void moveWindow(quint32, const QRectF &) override { }
};

} // namespace

// Defined here rather than in the header, which only declares the service types: a unique_ptr can
// delete its object only where the type is complete.
WindowSystemBackends::WindowSystemBackends() = default;
WindowSystemBackends::WindowSystemBackends(WindowSystemBackends &&) noexcept = default;
WindowSystemBackends &WindowSystemBackends::operator=(WindowSystemBackends &&) noexcept = default;
WindowSystemBackends::~WindowSystemBackends() = default;

WindowSystemBackends WindowSystemBackends::forSession()
{
    // Before a QGuiApplication exists, qGuiApp is null and this takes the non-X11 path.
    const bool xcb = qGuiApp && qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    X11Connection *connection = xcb ? X11Connection::shared() : nullptr;
    // In a Wayland session, the compositor's own clients where it lists them.
    std::unique_ptr<ToplevelList> toplevels = WaylandToplevelList::create(qEnvironmentVariable("WAYLAND_DISPLAY"));
    // Reached when Qt is not on xcb or when the shared X connection gives none.
    if (!connection) {
        WindowSystemBackends backends = none();
        // Everything else stays as none() made it: no window pictures and no reveal strips.
        backends.workspace = std::make_unique<X11Workspace>(nullptr, DesktopEntries(), std::move(toplevels));
        return backends;
    }
    WindowSystemBackends backends;
    // All X11 services share the one connection, and the workspace and the window list read the
    // same client list.
    backends.workspace
        = std::make_unique<X11Workspace>(&connection->clientList(), DesktopEntries(), std::move(toplevels));
    backends.windowList = std::make_unique<X11WindowList>(connection->clientList());
    backends.pointer = std::make_unique<X11PointerDevice>(*connection);
    backends.modifierKeys = std::make_unique<X11ModifierKeys>(*connection);
    backends.floatingWindow = std::make_unique<X11FloatingWindow>(*connection);
    backends.blurBehind = std::make_unique<X11BlurBehind>(*connection);
    backends.windowPictures = std::make_unique<X11WindowPictures>();
    // Strips are used only when the X server is Xwayland.
    backends.revealStrips = WindowSystem::waylandSession();
    return backends;
}

WindowSystemBackends WindowSystemBackends::none()
{
    WindowSystemBackends backends;
    backends.workspace = std::make_unique<X11Workspace>(nullptr, DesktopEntries());
    backends.windowList = std::make_unique<NoWindowList>();
    backends.pointer = std::make_unique<CursorPointerDevice>();
    backends.modifierKeys = std::make_unique<NoModifierKeys>();
    backends.floatingWindow = FloatingWindow::createNone();
    backends.blurBehind = BlurBehind::createNone();
    return backends;
}

/*
 * Gives the do-nothing FloatingWindow, and the one shared instance returned by none(), for
 * platforms without dock requests. prepare() makes a widget a frameless, always-on-top tool window
 * that is translucent and never takes focus. compositing() tells whether translucent windows will
 * actually show.
 */
#include "platform/desktop/FloatingWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <qpa/qplatformnativeinterface.h>

namespace {

class NoFloatingWindow : public FloatingWindow {
public:
    void makeDock(QWidget *) override {}
    void placeOnEveryDesktop(QWidget *) override {}
    void reserveStrip(QWidget *, const std::optional<ReservedStrip> &) override {}
};

} // namespace

std::unique_ptr<FloatingWindow> FloatingWindow::createNone()
{
    return std::make_unique<NoFloatingWindow>();
}

FloatingWindow &FloatingWindow::none()
{
    static const std::unique_ptr<FloatingWindow> shared = createNone();
    return *shared;
}

void FloatingWindow::prepare(QWidget *window)
{
    // Meant to run before the window is shown, since changing the flags of a shown widget hides
    // it.
    window->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                           | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint);
    window->setAttribute(Qt::WA_TranslucentBackground);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
}

bool FloatingWindow::compositing()
{
    // Other platforms draw translucent windows themselves. On X11, Qt follows
    // the owner of the screen's _NET_WM_CM_S<n> selection.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    // A non-null resource means compositing is on; a missing native interface counts as off.
    return native && native->nativeResourceForScreen("compositingenabled", QGuiApplication::primaryScreen());
}


#include "platform/desktop/FloatingWindow.h"

#include "platform/desktop/ScreenCoordinates.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11FloatingWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

namespace FloatingWindow {

void prepare(QWidget *window)
{
    window->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                           | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint);
    window->setAttribute(Qt::WA_TranslucentBackground);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
}

void placeOnEveryDesktop(QWidget *window)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    X11Connection *atoms = X11Connection::shared();
    if (!x11 || !atoms || !window->isVisible())
        return;
    // Qt's own connection, so the requests reach the window manager after Qt's map request.
    X11FloatingWindow::placeOnEveryDesktop(x11->connection(), *atoms, quint32(window->winId()));
}

void reserveStrip(QWidget *window, const std::optional<ReservedStrip> &strip)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    X11Connection *atoms = X11Connection::shared();
    if (!x11 || !atoms)
        return;
    std::optional<X11FloatingWindow::Strut> strut;
    if (strip) {
        // The server counts device pixels, on each display at that display's ratio.
        QList<QRect> displays;
        QRect root;
        for (const QScreen *screen : QGuiApplication::screens()) {
            displays.append(ScreenCoordinates::toDevicePixels(screen->geometry(), screen).toAlignedRect());
            root |= displays.constLast();
        }
        const QRect area = ScreenCoordinates::toDevicePixels(strip->area, window->screen()).toAlignedRect();
        strut = X11FloatingWindow::strutFor(strip->edge, area, QSize(root.right() + 1, root.bottom() + 1), displays);
    }
    X11FloatingWindow::setStrut(x11->connection(), *atoms, quint32(window->winId()), strut);
}

bool compositing()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    X11Connection *connection = X11Connection::shared();
    return !x11 || !connection || X11FloatingWindow::compositing(*connection);
}

} // namespace FloatingWindow

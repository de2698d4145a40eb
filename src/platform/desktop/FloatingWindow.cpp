#include "platform/desktop/FloatingWindow.h"

#include "platform/x11/X11Connection.h"
#include "platform/x11/X11FloatingWindow.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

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
    window->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                           | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint);
    window->setAttribute(Qt::WA_TranslucentBackground);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
}

bool FloatingWindow::compositing()
{
    // Other platforms draw translucent windows themselves.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    X11Connection *connection = X11Connection::shared();
    return !x11 || !connection || X11FloatingWindow::compositing(*connection);
}


#include "platform/WindowSystem.h"

#include "platform/x11/X11WindowImage.h"

#include <QBackingStore>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QSet>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

namespace {

// What a native window takes is learnt on its first picture and dropped when
// the window goes, so a later window given the same id is learnt afresh.
void forgetWithWindow(QWindow *window, xcb_connection_t *connection, xcb_window_t windowId)
{
    static QSet<xcb_window_t> watched;
    if (watched.contains(windowId))
        return;
    watched.insert(windowId);
    const auto forget = [connection, windowId] {
        watched.remove(windowId);
        // A window still open at exit may outlive the connection.
        const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (x11 && x11->connection() == connection)
            X11WindowImage::forget(connection, windowId);
    };
    QObject::connect(window, &QObject::destroyed, forget);
}

} // namespace

namespace WindowSystem {

void prepare()
{
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", QByteArrayLiteral("1"));
}

bool repaintDirectly(QWidget *widget, const QRect &changed)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QWidget *top = widget->window();
    QWindow *window = top->windowHandle();
    QBackingStore *store = top->backingStore();
    // The offscreen platform answers as X11 without a connection.
    if (!x11 || !x11->connection() || !window || !window->isExposed() || !store || !widget->isVisible()
        || !widget->updatesEnabled())
        return false;
    const QRect part = changed.isNull() ? widget->rect() : changed & widget->rect();
    const QRect area = QRect(widget->mapTo(top, part.topLeft()), part.size()) & top->rect();
    QPaintDevice *device = store->paintDevice();
    if (area.isEmpty() || !device || device->devType() != QInternal::Image)
        return false;
    auto *picture = static_cast<QImage *>(device);
    const qreal ratio = picture->devicePixelRatio();
    const QRect pixels
        = QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio).toAlignedRect() & picture->rect();
    const auto windowId = xcb_window_t(window->winId());
    if (pixels.isEmpty())
        return false;
    forgetWithWindow(window, x11->connection(), windowId);
    if (!X11WindowImage::accepts(x11->connection(), windowId, picture->format(), pixels.size()))
        return false;

    // Painted as Qt paints the area: cleared, then every widget that draws in it.
    store->beginPaint(QRegion(area));
    top->render(picture, area.topLeft(), QRegion(area), QWidget::DrawChildren);
    store->endPaint();
    return X11WindowImage::put(x11->connection(), windowId, *picture, pixels);
}

void releaseDirectRepaintMemory(QWidget *widget)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const QWindow *window = widget->window()->windowHandle();
    if (x11 && x11->connection() && window && window->handle())
        X11WindowImage::releaseShared(x11->connection(), xcb_window_t(window->winId()));
}

} // namespace WindowSystem

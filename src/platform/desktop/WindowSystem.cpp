#include "platform/desktop/WindowSystem.h"

#include "platform/x11/X11WindowImage.h"

#include <QBackingStore>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QSet>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Set for the application's connection alone, where the user set nothing.
bool noSharedMemorySet = false;

// Runs as the application is made, once it has opened its connection.
void takeBackNoSharedMemory()
{
    if (noSharedMemorySet)
        qunsetenv("QT_XCB_NO_MITSHM");
    noSharedMemorySet = false;
}

std::optional<WindowSystem::FramePath> &chosenFramePath()
{
    static std::optional<WindowSystem::FramePath> chosen;
    return chosen;
}

bool framesDirect()
{
    return WindowSystem::framePath() == WindowSystem::FramePath::direct;
}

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

// Where a direct repaint of `widget` puts its picture.
struct DirectTarget {
    xcb_connection_t *connection;
    xcb_window_t windowId;
    QBackingStore *store;
    // The window's whole picture, kept by Qt.
    QImage *picture;
    // What is repainted, in the window's coordinates and in the picture's pixels.
    QRect area;
    QRect pixels;
};

// The X11 window `widget` shows in, when it is on screen and the widget
// would paint there now; learnt for forgetting with the window.
struct ShownWindow {
    xcb_connection_t *connection;
    xcb_window_t windowId;
};

std::optional<ShownWindow> shownWindow(QWidget *widget)
{
    if (!framesDirect())
        return std::nullopt;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QWindow *window = widget->window()->windowHandle();
    // The offscreen platform answers as X11 without a connection.
    if (!x11 || !x11->connection() || !window || !window->isExposed() || !widget->isVisible()
        || !widget->updatesEnabled())
        return std::nullopt;
    const auto windowId = xcb_window_t(window->winId());
    forgetWithWindow(window, x11->connection(), windowId);
    return ShownWindow { x11->connection(), windowId };
}

// `rect`, in logical pixels, as the device pixels it touches.
QRect devicePixels(const QRect &rect, qreal ratio)
{
    return QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio).toAlignedRect();
}

// None where the area cannot go straight on screen: another window system, a
// window not on screen, a picture the window does not take as it is.
std::optional<DirectTarget> directTarget(QWidget *widget, const QRect &changed)
{
    QWidget *top = widget->window();
    QBackingStore *store = top->backingStore();
    const std::optional<ShownWindow> shown = shownWindow(widget);
    if (!shown || !store)
        return std::nullopt;
    const QRect part = changed.isNull() ? widget->rect() : changed & widget->rect();
    const QRect area = QRect(widget->mapTo(top, part.topLeft()), part.size()) & top->rect();
    QPaintDevice *device = store->paintDevice();
    if (area.isEmpty() || !device || device->devType() != QInternal::Image)
        return std::nullopt;
    auto *picture = static_cast<QImage *>(device);
    const QRect pixels = devicePixels(area, picture->devicePixelRatio()) & picture->rect();
    if (pixels.isEmpty()
        || !X11WindowImage::accepts(shown->connection, shown->windowId, picture->format(), pixels.size()))
        return std::nullopt;
    return DirectTarget { shown->connection, shown->windowId, store, picture, area, pixels };
}

// Whether anything but `widget` and the widgets beneath it draws in `area` of
// it: a graphics effect of it or of a parent, or a widget stacked above it.
bool drawnOver(const QWidget *widget, const QRect &area)
{
    const auto coversArea = [widget, &area](const QObject *object, const QWidget *parent) {
        const auto *other = qobject_cast<const QWidget *>(object);
        return other && !other->isWindow() && other->isVisible()
            && other->geometry().intersects(QRect(widget->mapTo(parent, area.topLeft()), area.size()));
    };
    const QObjectList &children = widget->children();
    if (std::any_of(
            children.cbegin(), children.cend(), [&](const QObject *child) { return coversArea(child, widget); }))
        return true;
    for (const QWidget *below = widget; !below->isWindow(); below = below->parentWidget()) {
        const QWidget *parent = below->parentWidget();
        if (below->graphicsEffect())
            return true;
        const QObjectList &siblings = parent->children();
        const auto above = std::next(siblings.cbegin(), siblings.indexOf(below) + 1);
        if (std::any_of(above, siblings.cend(), [&](const QObject *sibling) { return coversArea(sibling, parent); }))
            return true;
    }
    return false;
}

} // namespace

namespace WindowSystem {

void prepare()
{
    if (qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        return;
    qputenv("QT_XCB_NO_MITSHM", QByteArrayLiteral("1"));
    noSharedMemorySet = true;
    // Called at once where the application is there already.
    qAddPreRoutine(takeBackNoSharedMemory);
}

FramePath framePath()
{
    std::optional<FramePath> &chosen = chosenFramePath();
    if (!chosen) {
        chosen = qEnvironmentVariable("VANTREL_FRAMES") == QLatin1String("qt") ? FramePath::qt : FramePath::direct;
    }
    return *chosen;
}

void setFramePath(FramePath path)
{
    chosenFramePath() = path;
}

void updateWithWindow(QWidget *widget)
{
    widget->update();
    // A window's own mark leaves out the opaque widgets in it.
    widget->window()->update();
}

void present(QWidget *widget, const QRect &changed)
{
    if (!repaintDirectly(widget, changed))
        widget->update(changed.isNull() ? widget->rect() : changed);
}

bool repaintDirectly(QWidget *widget, const QRect &changed)
{
    const std::optional<DirectTarget> target = directTarget(widget, changed);
    if (!target)
        return false;
    // Painted as Qt paints the area: cleared, then every widget that draws in it.
    target->store->beginPaint(QRegion(target->area));
    widget->window()->render(target->picture, target->area.topLeft(), QRegion(target->area), QWidget::DrawChildren);
    target->store->endPaint();
    return X11WindowImage::put(target->connection, target->windowId, *target->picture, target->pixels);
}

std::optional<QImage> paintedBeneath(const QPainter &painter, const QWidget *widget)
{
    if (!framesDirect())
        return std::nullopt;
    QBackingStore *store = widget->window()->backingStore();
    // The painter draws on the widget, redirected to what its engine paints on.
    const QPaintDevice *device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    const QTransform toDevice = painter.deviceTransform();
    const qreal ratio = widget->devicePixelRatioF();
    const QPointF origin = toDevice.map(QPointF(0, 0));
    if (!store || !device || device != store->paintDevice() || device->devType() != QInternal::Image
        || toDevice.type() > QTransform::TxScale || toDevice.m11() != ratio || toDevice.m22() != ratio
        || ratio != std::round(ratio) || origin != QPointF(origin.toPoint()))
        return std::nullopt;
    const auto &picture = *static_cast<const QImage *>(device);
    const QRect pixels(origin.toPoint(), widget->size() * ratio);
    if (!picture.rect().contains(pixels))
        return std::nullopt;
    QImage beneath = picture.copy(pixels);
    beneath.setDevicePixelRatio(ratio);
    return beneath;
}

QImage *pixelsInPlace(QPainter &painter)
{
    QPaintEngine *engine = painter.paintEngine();
    if (!framesDirect() || !engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice()
        || engine->paintDevice()->devType() != QInternal::Image)
        return nullptr;
    auto *pixels = static_cast<QImage *>(engine->paintDevice());
    const QTransform transform = painter.deviceTransform();
    const bool wholePixels = transform.type() <= QTransform::TxTranslate && transform.dx() == std::round(transform.dx())
        && transform.dy() == std::round(transform.dy());
    const bool plainPixels = pixels->format() == QImage::Format_RGB32
        || pixels->format() == QImage::Format_ARGB32_Premultiplied || pixels->format() == QImage::Format_ARGB32;
    // Written in place, the picture must not be shared with a copy.
    const bool inPlace = wholePixels && plainPixels && painter.opacity() == 1 && pixels->devicePixelRatio() == 1
        && pixels->isDetached();
    return inPlace ? pixels : nullptr;
}

bool paintDirectly(QWidget *widget, const QRect &changed, const std::function<void(QPainter &)> &paint)
{
    if (drawnOver(widget, changed.isNull() ? widget->rect() : changed))
        return false;
    const std::optional<DirectTarget> target = directTarget(widget, changed);
    if (!target)
        return false;
    {
        const QPoint origin = widget->mapTo(widget->window(), QPoint(0, 0));
        QPainter painter(target->picture);
        painter.translate(origin);
        painter.setClipRect(target->area.translated(-origin));
        paint(painter);
    }
    return X11WindowImage::put(target->connection, target->windowId, *target->picture, target->pixels);
}

} // namespace WindowSystem

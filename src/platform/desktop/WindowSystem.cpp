#include "platform/desktop/WindowSystem.h"

#include "platform/desktop/WindowPictures.h"

#include <QBackingStore>
#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QList>
#include <QWidget>
#include <QWindow>

namespace {

// The variables set for the application alone, where the user set none.
QList<QByteArray> &namesSetForApplication()
{
    static QList<QByteArray> names;
    return names;
}

// Runs as the application is made, once it has read them.
void takeBackSetForApplication()
{
    for (const QByteArray &name : std::as_const(namesSetForApplication()))
        qunsetenv(name.constData());
    namesSetForApplication().clear();
}

} // namespace

namespace WindowSystem {

bool waylandSession()
{
    return qgetenv("XDG_SESSION_TYPE") == "wayland" || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void prepare()
{
    if (qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        return;
    setForApplication("QT_XCB_NO_MITSHM", QByteArrayLiteral("1"));
}

void setForApplication(const char *name, const QByteArray &value)
{
    qputenv(name, value);
    namesSetForApplication().append(name);
    // Called at once where the application is there already.
    qAddPreRoutine(takeBackSetForApplication);
}

void markChanged(QWidget *widget, const QRect &changed)
{
    if (!changed.isNull()) {
        widget->update(changed);
        return;
    }
    widget->update();
    // A window's own mark leaves out the opaque widgets in it, which the widget's mark covers.
    QWidget *window = widget->window();
    if (2 * qint64(widget->width()) * widget->height() > qint64(window->width()) * window->height())
        window->update();
}

void present(WindowPictures *pictures, QWidget *widget, const QRect &changed)
{
    if (!pictures || !repaintDirectly(*pictures, widget, changed))
        markChanged(widget, changed);
}

bool repaintDirectly(WindowPictures &pictures, QWidget *widget, const QRect &changed)
{
    QWidget *top = widget->window();
    QWindow *window = top->windowHandle();
    QBackingStore *store = top->backingStore();
    // A store of another size waits for Qt's repaint of the whole window.
    if (!window || !window->isExposed() || !store || store->size() != top->size() || !widget->isVisible()
        || !widget->updatesEnabled())
        return false;
    const QRect part = changed.isNull() ? widget->rect() : changed & widget->rect();
    const QRect area = QRect(widget->mapTo(top, part.topLeft()), part.size()) & top->rect();
    if (area.isEmpty())
        return true;
    // The picture is Qt's between the two calls alone: at a device pixel
    // ratio other than 1 it is made anew as a paint begins.
    store->beginPaint(QRegion(area));
    QPaintDevice *device = store->paintDevice();
    // Painted as Qt paints the area, whether the window takes it or not: the
    // paint begun has cleared it.
    top->render(device, area.topLeft(), QRegion(area));
    store->endPaint();
    if (device->devType() != QInternal::Image)
        return false;
    const auto &picture = *static_cast<const QImage *>(device);
    // The device pixels Qt's own flush of the area would send.
    const qreal ratio = picture.devicePixelRatio();
    const QRect pixels = QRect(area.topLeft() * ratio, area.size() * ratio) & picture.rect();
    const bool taken = pictures.accepts(window, picture, pixels);
    if (taken)
        pictures.put(window, picture, pixels);
    return taken;
}

} // namespace WindowSystem

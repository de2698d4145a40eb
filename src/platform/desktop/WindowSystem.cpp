#include "platform/desktop/WindowSystem.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QWidget>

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

} // namespace

namespace WindowSystem {

bool waylandSession()
{
    return qgetenv("XDG_SESSION_TYPE") == "wayland" || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void prepare(Frames frames)
{
    if (frames == Frames::whole || qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        return;
    qputenv("QT_XCB_NO_MITSHM", QByteArrayLiteral("1"));
    noSharedMemorySet = true;
    // Called at once where the application is there already.
    qAddPreRoutine(takeBackNoSharedMemory);
}

void present(QWidget *widget, const QRect &changed)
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

} // namespace WindowSystem

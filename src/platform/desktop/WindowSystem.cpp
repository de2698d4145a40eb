#include "platform/desktop/WindowSystem.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QWidget>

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

void prepare(Frames frames)
{
    if (frames == Frames::whole || qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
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

#include "platform/desktop/WindowSystem.h"

#include "platform/x11/X11Connection.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QWidget>

#include <cstring>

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

// The value of Qt's option `name` ("-name value", or with two dashes) among
// the arguments, as Qt reads it; null where it is not given.
QByteArray qtOption(int argc, char *argv[], const char *name)
{
    for (int i = 1; i + 1 < argc; ++i) {
        const char *argument = argv[i];
        if (argument[0] != '-')
            continue;
        if (argument[1] == '-')
            ++argument;
        if (std::strcmp(argument + 1, name) == 0)
            return QByteArray(argv[i + 1]);
    }
    return {};
}

} // namespace

namespace WindowSystem {

std::optional<QString> missingSession(int argc, char *argv[])
{
    QByteArray platform = qtOption(argc, argv, "platform");
    if (platform.isNull())
        platform = qgetenv("QT_QPA_PLATFORM");
    // The first of the platforms named, without its options; Qt's own is xcb.
    const QByteArray first = platform.split(';').constFirst().split(':').constFirst();
    if (!first.isEmpty() && first != "xcb")
        return std::nullopt;
    QByteArray display = qtOption(argc, argv, "display");
    if (display.isNull())
        display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return QStringLiteral("Vantrel needs an X11 session: no X display is set (DISPLAY is empty).");
    if (!X11Connection::answers(display))
        return QStringLiteral("Vantrel needs an X11 session: the X display \"%1\" cannot be opened.")
            .arg(QString::fromLocal8Bit(display));
    return std::nullopt;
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

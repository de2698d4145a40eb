#include "platform/desktop/WindowSystem.h"

#include "platform/x11/X11Connection.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QWidget>

#include <cstring>

namespace {

// Set for the application's connection alone, where the user set nothing.
bool noSharedMemorySet = false;
bool platformSet = false;

// Runs as the application is made, once it has opened its connection.
void takeBackNoSharedMemory()
{
    if (noSharedMemorySet)
        qunsetenv("QT_XCB_NO_MITSHM");
    noSharedMemorySet = false;
}

// Runs as the application is made, once it has chosen its platform.
void takeBackPlatform()
{
    if (platformSet)
        qunsetenv("QT_QPA_PLATFORM");
    platformSet = false;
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

bool waylandSession()
{
    return qgetenv("XDG_SESSION_TYPE") == "wayland" || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

SessionChoice chooseSession(int argc, char *argv[])
{
    QByteArray named = qtOption(argc, argv, "platform");
    if (named.isNull())
        named = qgetenv("QT_QPA_PLATFORM");
    SessionChoice choice;
    // The first of the platforms named, without its options.
    choice.platform = named.split(';').constFirst().split(':').constFirst();
    if (choice.platform.isEmpty()) {
        choice.platform = QByteArrayLiteral("xcb");
        choice.chosen = true;
    }
    if (choice.platform != "xcb") {
        choice.limits = QStringLiteral("Vantrel runs on the platform \"%1\" as named: there the dock cannot keep to "
                                       "its screen edge, stay above other windows, reserve its space or reveal on "
                                       "hover; without a platform named it runs on X11, through Xwayland in a "
                                       "Wayland session.")
                            .arg(QString::fromLocal8Bit(choice.platform));
        return choice;
    }
    const QString needs = waylandSession() ? QStringLiteral("Vantrel needs Xwayland in a Wayland session: ")
                                           : QStringLiteral("Vantrel needs an X11 session: ");
    QByteArray display = qtOption(argc, argv, "display");
    if (display.isNull())
        display = qgetenv("DISPLAY");
    if (display.isEmpty())
        choice.missing = needs + QStringLiteral("no X display is set (DISPLAY is empty).");
    else if (!X11Connection::answers(display))
        choice.missing = needs + QStringLiteral("the X display \"%1\" cannot be opened.").arg(QString::fromLocal8Bit(display));
    return choice;
}

void applySession(const SessionChoice &choice)
{
    if (!choice.chosen)
        return;
    qputenv("QT_QPA_PLATFORM", choice.platform);
    platformSet = true;
    // Called at once where the application is there already.
    qAddPreRoutine(takeBackPlatform);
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

/*
 * Decides, before the application exists, which Qt platform plugin the program runs on and what to
 * tell the user about it. chooseSession takes the platform from the -platform argument or else
 * QT_QPA_PLATFORM, falls back to xcb, and for xcb checks that an X display answers. applySession
 * then sets the platform only when the program picked it itself.
 */
#include "platform/session/SessionChoice.h"

#include "platform/desktop/WindowSystem.h"
#include "platform/x11/X11Connection.h"

#include <QCoreApplication>

#include <cstring>

namespace {

// The value of Qt's option `name` ("-name value", or with two dashes) among
// the arguments, as Qt reads it; null where it is not given.
QByteArray qtOption(int argc, char *argv[], const char *name)
{
    // Starts after the program's name and stops one short of the end, since the option needs a
    // value after it; for "--platform wayland" one dash is skipped, "platform" matches and
    // "wayland" is returned.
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

SessionChoice chooseSession(int argc, char *argv[])
{
    QByteArray named = qtOption(argc, argv, "platform");
    if (named.isNull())
        named = qgetenv("QT_QPA_PLATFORM");
    SessionChoice choice;
    // The first of the platforms named, without its options.
    choice.platform = named.split(';').constFirst().split(':').constFirst();
    // Nothing named, or an empty name, means xcb by the program's own choice, which applySession
    // later sets.
    if (choice.platform.isEmpty()) {
        choice.platform = QByteArrayLiteral("xcb");
        choice.chosen = true;
    }
    // Any other platform runs as named with only the limits line; its display is never checked, so
    // missing stays empty.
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
    // As with the platform, the -display argument wins over DISPLAY.
    QByteArray display = qtOption(argc, argv, "display");
    if (display.isNull())
        display = qgetenv("DISPLAY");
    if (display.isEmpty())
        choice.missing = needs + QStringLiteral("no X display is set (DISPLAY is empty).");
    else if (!X11Connection::answers(display))
        choice.missing
            = needs + QStringLiteral("the X display \"%1\" cannot be opened.").arg(QString::fromLocal8Bit(display));
    return choice;
}

void applySession(const SessionChoice &choice)
{
    // A platform the user named, xcb included, is left for Qt to read as given.
    if (!choice.chosen)
        return;
    setForApplication("QT_QPA_PLATFORM", choice.platform);
}

} // namespace WindowSystem

/*
 * QtScreens reports the displays Qt knows, in dock coordinates with the primary first, and signals
 * when they change. parametersChanged fires when a screen is added, removed or resized, or when
 * the primary changes. mainDisplayChanged follows the focused window's screen, and also fires when
 * that window moves to another screen. nameOf makes each name unique, so screenNamed can find a
 * screen by a name that displays() gave.
 */
#include "platform/desktop/Screens.h"

#include "platform/desktop/ScreenCoordinates.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {

// The screen's name, told apart from the same name earlier: the X screens of
// one display each call their one output "screen".
QString nameOf(const QScreen *screen)
{
    int earlier = 0;
    for (const QScreen *other : QGuiApplication::screens()) {
        if (other == screen)
            break;
        // Example: three screens all named "screen" become "screen", "screen (2)" and "screen
        // (3)".
        earlier += other->name() == screen->name();
    }
    return earlier == 0 ? screen->name() : QStringLiteral("%1 (%2)").arg(screen->name()).arg(earlier + 1);
}

DisplayInfo displayOf(const QScreen *screen, double primaryHeight)
{
    // Every display is flipped about the same primary height, so all of them share one coordinate
    // system.
    return DisplayInfo{nameOf(screen), ScreenCoordinates::fromQt(QRectF(screen->geometry()), primaryHeight)};
}

} // namespace

QtScreens::QtScreens()
{
    // Only geometry is watched on each screen; screens added later are watched in the screenAdded
    // handler.
    for (QScreen *screen : QGuiApplication::screens())
        watch(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen *screen) {
        watch(screen);
        emit parametersChanged();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &Screens::parametersChanged);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &Screens::parametersChanged);
    // The main display is the one holding the focus window.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &QtScreens::followFocusWindow);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, &Screens::mainDisplayChanged);
}

void QtScreens::followFocusWindow(QWindow *window)
{
    // Drops the connection to the previous focus window so that only the current one can signal.
    disconnect(m_focusWindowScreen);
    if (window)
        m_focusWindowScreen = connect(window, &QWindow::screenChanged, this, &Screens::mainDisplayChanged);
    // Emitted on every focus change, even when the new window is on the same screen.
    emit mainDisplayChanged();
}

void QtScreens::watch(QScreen *screen)
{
    connect(screen, &QScreen::geometryChanged, this, &Screens::parametersChanged);
}

QList<DisplayInfo> QtScreens::displays() const
{
    const double height = ScreenCoordinates::primaryHeight();
    QList<DisplayInfo> result;
    QList<QScreen *> screens = QGuiApplication::screens();
    // The primary display comes first, as it does on the system the dock was made for.
    if (QScreen *primary = QGuiApplication::primaryScreen(); primary && screens.removeOne(primary))
        screens.prepend(primary);
    for (const QScreen *screen : std::as_const(screens))
        result.append(displayOf(screen, height));
    return result;
}

std::optional<DisplayInfo> QtScreens::mainDisplay() const
{
    const QWindow *active = QGuiApplication::focusWindow();
    // Without a focus window the primary screen is used; with neither, there is no main display.
    const QScreen *screen = active ? active->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    return displayOf(screen, ScreenCoordinates::primaryHeight());
}

QScreen *QtScreens::screenNamed(const QString &name)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    const auto named = std::find_if(
        screens.cbegin(), screens.cend(), [&name](const QScreen *screen) { return nameOf(screen) == name; });
    return named == screens.cend() ? nullptr : *named;
}

#include "app/ProgramUnderTest.h"
#include "platform/desktop/WindowList.h"
#include "support/SessionBackends.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

std::optional<ListedWindow> listedWindow(const std::function<bool(const ListedWindow &)> &matches)
{
    for (const ListedWindow &window : sessionBackends().windowList->onScreenWindows()) {
        if (matches(window))
            return window;
    }
    return std::nullopt;
}

// Keys typed on the X server's keyboard reach the focused window.
bool press(const QString &key)
{
    return QProcess::execute(QStringLiteral("xdotool"), { QStringLiteral("key"), key }) == 0;
}

} // namespace

// On a real X server with a window manager (Xvfb 1440 × 900 and openbox).
class OnboardingX11Test : public QObject {
    Q_OBJECT
private slots:
    // A first run, keyed through with Return alone: the custom dock comes up
    // and the main window takes the onboarding's place.
    void firstRunKeyedThroughToFinish()
    {
        ProgramUnderTest vantrel("");
        QVERIFY(vantrel.start());
        const qint64 pid = vantrel.processId();
        QByteArray printed;
        const auto hasPrinted = [&](const QByteArray &line) {
            printed += vantrel.readOutput();
            return printed.contains(line);
        };
        const auto ownWindow = [pid](std::function<bool(const QRectF &)> matches) {
            return listedWindow([pid, matches](const ListedWindow &window) {
                return window.ownerProcessId == pid && window.bounds && matches(*window.bounds);
            });
        };
        const auto bigWindow = [](const QRectF &bounds) { return bounds.width() >= 900 && bounds.height() >= 650; };
        // A dock at "Bottom Center": 65 high, 25 above the bottom.
        const auto dockWindow = [](const QRectF &bounds) { return bounds.height() == 65 && bounds.y() == 810; };

        std::optional<ListedWindow> onboarding;
        QVERIFY(QTest::qWaitFor([&] { return (onboarding = ownWindow(bigWindow)).has_value(); }, 30000));
        QVERIFY(!ownWindow(dockWindow));
        // A dock card the pointer enters is the one Return takes: the pointer,
        // wherever the tests before left it, waits in a corner the window
        // leaves clear.
        const QRectF around = onboarding->bounds->adjusted(-40, -40, 40, 40);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const QList<QPointF> corners { screen.topLeft(), screen.topRight(), screen.bottomLeft(), screen.bottomRight() };
        const auto clear
            = std::find_if(corners.cbegin(), corners.cend(), [&](QPointF corner) { return !around.contains(corner); });
        QVERIFY(clear != corners.cend());
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                     { QStringLiteral("mousemove"), QString::number(clear->x()), QString::number(clear->y()) }),
            0);
        QCOMPARE(
            QProcess::execute(QStringLiteral("xdotool"),
                { QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(*onboarding->number) }),
            0);

        // Welcome, then the dock choice, where Return takes the custom dock.
        // The choice page prints once it is made; it takes the focus for its
        // keys before the program reads the next key.
        QVERIFY(press(QStringLiteral("Return")));
        QVERIFY(QTest::qWaitFor([&] { return hasPrinted("macOS 15 is available\n"); }, 30000));
        QVERIFY(press(QStringLiteral("Return")));
        QByteArray settings;
        const auto saved = [&](const QByteArray &line) {
            QFile file(vantrel.settingsFile());
            settings = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            return settings.contains(line);
        };
        QVERIFY2(QTest::qWaitFor([&] { return saved("AppFocus=Custom\n"); }, 30000), settings.constData());
        // The presets, then the personal options and Finish: the program takes
        // the keys in order, each on the page the one before led to.
        QVERIFY(press(QStringLiteral("Return")));
        QVERIFY(press(QStringLiteral("Return")));

        const bool finished = QTest::qWaitFor([&] { return ownWindow(dockWindow) && ownWindow(bigWindow); }, 30000);
        QVERIFY2(finished, printed.constData());
        QSettings stored(vantrel.settingsFile(), QSettings::IniFormat);
        QCOMPARE(stored.value(QStringLiteral("FinishedSetup")).toString(), QStringLiteral("true"));
        QCOMPARE(stored.value(QStringLiteral("CustomDock")).toString(), QStringLiteral("true"));
        QCOMPARE(stored.value(QStringLiteral("AppFocus")).toString(), QStringLiteral("Custom"));
    }
};

VANTREL_TEST(OnboardingX11Test)
#include "OnboardingX11Test.moc"

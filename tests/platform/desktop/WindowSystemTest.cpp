/*
 * Tests WindowSystem's drawing and start-up helpers on X11. The repaint tests build a frameless
 * translucent window that holds a Face. They change the Face's state without asking Qt to repaint,
 * call repaintDirectly or present with an X11WindowPictures, and compare the server's picture of
 * the area from windowOnServer with Qt's grab and with the backing store. The environment tests
 * set process variables, call prepare, chooseSession or applySession, and check either the chosen
 * platform or what a child shell inherits. Scope guards put the earlier values back afterwards.
 */
#include "platform/desktop/WindowSystem.h"
#include "platform/session/SessionChoice.h"
#include "platform/x11/X11WindowPictures.h"
#include "support/TestRegistry.h"
#include "support/X11WindowContent.h"

#include <QBackingStore>
#include <QPainter>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <optional>

namespace {

// A translucent backdrop, as the dock's background is.
class Backdrop : public QWidget {
protected:
    // Alpha 150 keeps the fill translucent, so the window's pixels depend on the alpha channel and
    // not only on colour.
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor(20, 40, 60, 150)); }
};

// A frameless window with a translucent backdrop, as the dock's is.
class TranslucentWindow : public Backdrop {
public:
    // WA_TranslucentBackground asks for a window with an alpha channel; the tests skip where the
    // server's picture has none.
    explicit TranslucentWindow(const QSize &size)
    {
        setWindowFlags(Qt::FramelessWindowHint);
        setAttribute(Qt::WA_TranslucentBackground);
        resize(size);
    }
};

// A small face whose picture changes with `state` and that does not ask Qt
// to repaint it.
class Face : public QWidget {
public:
    using QWidget::QWidget;
    // Changing state marks nothing dirty, so only the code under test, or a later Qt repaint, puts
    // the new picture on screen.
    int state = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The hue steps 70 degrees per state, so states 1 to 4 give 70, 140, 210 and 280; alpha
        // 210 keeps the face translucent over the backdrop.
        painter.setBrush(QColor::fromHsv(state * 70 % 360, 200, 230, 210));
        painter.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
        painter.setPen(QPen(Qt::white, 1.5));
        // A 20-pixel hand from 25,25 at an angle of state radians, so each state also changes its
        // shape.
        painter.drawLine(QPointF(25, 25), QPointF(25 + 20 * std::cos(state), 25 + 20 * std::sin(state)));
    }
};

// Grabs and backing-store copies are converted to the premultiplied format the server picture is
// required to have, so they compare pixel for pixel.
QImage premultiplied(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class WindowSystemTest : public QObject {
    Q_OBJECT
private slots:
    // A direct repaint shows at once what Qt would show in the widget's area
    // (the backdrop under it and a widget over it included), with no turn of
    // the event loop, and leaves Qt's own picture of the window the same:
    // small areas sent on the connection, large ones in shared memory, also
    // when the window changes size between two pictures.
    void directRepaintShowsWhatQtWouldShow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("faceArea");
        QTest::addColumn<QSize>("resizedTo");
        QTest::addColumn<QRect>("resizedFaceArea");
        QTest::newRow("small area") << QSize(200, 80) << QRect(70, 10, 50, 50) << QSize() << QRect();
        QTest::newRow("large area") << QSize(900, 650) << QRect(20, 10, 860, 620) << QSize() << QRect();
        QTest::newRow("large area at an odd place") << QSize(900, 650) << QRect(21, 11, 857, 619) << QSize() << QRect();
        QTest::newRow("large area, window shrinks")
            << QSize(900, 650) << QRect(20, 10, 860, 620) << QSize(700, 500) << QRect(20, 10, 660, 470);
        QTest::newRow("large area, window grows")
            << QSize(700, 500) << QRect(20, 10, 660, 470) << QSize(900, 650) << QRect(20, 10, 860, 620);
    }

    void directRepaintShowsWhatQtWouldShow()
    {
        QFETCH(QSize, size);
        QFETCH(QRect, faceArea);
        QFETCH(QSize, resizedTo);
        QFETCH(QRect, resizedFaceArea);
        // One X11WindowPictures serves every repaint in the row, including those after a resize.
        X11WindowPictures pictures;
        TranslucentWindow window(size);
        auto *face = new Face(&window);
        face->setGeometry(faceArea);
        // over is a sibling added after face, so it stacks above it. In the small row it covers x
        // 100 to 120, y 10 to 25 of the face's 70 to 120, 10 to 60, and the expected grab includes
        // it.
        auto *over = new Backdrop;
        over->setParent(&window);
        over->setGeometry(100, 0, 60, 25);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Lets pending paints reach the server before the first picture is taken.
        QCoreApplication::processEvents();
        const QImage before = windowOnServer(window, faceArea);
        // Every comparison below needs a premultiplied ARGB picture from the server, so the row is
        // skipped without one.
        if (before.isNull() || before.format() != QImage::Format_ARGB32_Premultiplied)
            QSKIP("The window has no alpha channel here.");

        for (int state = 1; state <= 4; ++state) {
            // In the resize rows the window changes size before state 3, so the repaints on either
            // side use backing stores of different sizes.
            if (state == 3 && resizedTo.isValid()) {
                window.resize(resizedTo);
                face->setGeometry(resizedFaceArea);
                // Waits until Qt's backing store has the new size, so the direct repaint draws
                // into the resized store.
                QTRY_COMPARE(window.backingStore()->size(), resizedTo);
                QCoreApplication::processEvents();
            }
            face->state = state;
            // No event-loop turn comes between this call and the comparisons, so the server must
            // already show the new state.
            QVERIFY(WindowSystem::repaintDirectly(pictures, face));
            const QRect area = face->geometry();
            // grab renders the area through Qt, with backdrop, face and the over widget, as the
            // reference picture.
            const QImage expected = premultiplied(window.grab(area).toImage());
            QCOMPARE(windowOnServer(window, area), expected);
            // The cast treats the backing store's paint device as a QImage; Qt's own picture must
            // hold the new face too, so a later Qt flush shows the same.
            const auto *store = static_cast<const QImage *>(window.backingStore()->paintDevice());
            QCOMPARE(premultiplied(store->copy(area)), expected);
        }
        // The final state must differ from what the server showed at the start.
        QVERIFY(windowOnServer(window, face->geometry()) != before);

        face->hide();
        // For a hidden widget, repaintDirectly is expected to report false.
        QVERIFY(!WindowSystem::repaintDirectly(pictures, face));
    }

    void presentShowsWhatQtPaints_data()
    {
        QTest::addColumn<bool>("direct");
        QTest::newRow("through Qt") << false;
        QTest::newRow("direct") << true;
    }

    // A presented change shows what Qt paints of the widget's area: at once
    // where it goes straight on screen, else with Qt's next repaint.
    void presentShowsWhatQtPaints()
    {
        QFETCH(bool, direct);
        // optional, so that the through-Qt row passes a null pointer to present.
        std::optional<X11WindowPictures> pictures;
        if (direct)
            pictures.emplace();
        TranslucentWindow window(QSize(200, 80));
        auto *face = new Face(&window);
        face->setGeometry(70, 10, 50, 50);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        const QRect area = face->geometry();
        const QImage before = windowOnServer(window, area);
        if (before.format() != QImage::Format_ARGB32_Premultiplied)
            QSKIP("The window has no alpha channel here.");

        face->state = 1;
        WindowSystem::present(pictures ? &*pictures : nullptr, face);
        const QImage expected = premultiplied(window.grab(area).toImage());
        // The new state must change the area, or the two timing checks below could not tell the
        // paths apart.
        QVERIFY(expected != before);
        // Right after present, only the direct row already shows the new picture; through Qt the
        // old one is still on the server.
        QCOMPARE(windowOnServer(window, area) == expected, direct);
        // In both rows the new picture must arrive within 10 seconds, through Qt's next repaint
        // when not direct.
        QTRY_COMPARE_WITH_TIMEOUT(windowOnServer(window, area), expected, 10'000);
    }

    void sharedMemoryChoiceLeftToStartedPrograms_data()
    {
        QTest::addColumn<QByteArray>("userValue");
        QTest::addColumn<QByteArray>("started");
        // With the variable absent, the child shell prints "unset".
        QTest::newRow("none set") << QByteArray() << QByteArrayLiteral("unset");
        QTest::newRow("set by the user") << QByteArrayLiteral("0") << QByteArrayLiteral("0");
    }

    // Qt reads the choice of shared memory as the application opens its
    // connection: a program started after that gets the user's environment.
    void sharedMemoryChoiceLeftToStartedPrograms()
    {
        QFETCH(QByteArray, userValue);
        QFETCH(QByteArray, started);
        // Whether the variable existed is kept apart from its value, because an empty value and an
        // absent variable differ.
        const std::optional<QByteArray> before = qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")
            ? std::optional(qgetenv("QT_XCB_NO_MITSHM"))
            : std::nullopt;
        const auto restore = qScopeGuard([&before] {
            if (before)
                qputenv("QT_XCB_NO_MITSHM", *before);
            else
                qunsetenv("QT_XCB_NO_MITSHM");
        });
        // A null QByteArray in the row means the variable is absent.
        if (userValue.isNull())
            qunsetenv("QT_XCB_NO_MITSHM");
        else
            qputenv("QT_XCB_NO_MITSHM", userValue);

        // Whatever prepare sets for this process, the child started afterwards must see the user's
        // value, or no variable at all.
        WindowSystem::prepare();
        QProcess shell;
        // ${VAR-unset} gives "unset" only when the variable is absent, so an empty value would
        // print nothing.
        shell.start(QStringLiteral("/bin/sh"),
            { QStringLiteral("-c"), QStringLiteral("printf %s \"${QT_XCB_NO_MITSHM-unset}\"") });
        QVERIFY(shell.waitForFinished(30'000));
        QCOMPARE(shell.readAllStandardOutput(), started);
    }
    void sessionChoice_data()
    {
        // The first five columns are the -platform argument, QT_QPA_PLATFORM, XDG_SESSION_TYPE,
        // WAYLAND_DISPLAY and DISPLAY; the rest are the expected choice.
        QTest::addColumn<QByteArray>("argument");
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QByteArray>("sessionType");
        QTest::addColumn<QByteArray>("waylandDisplay");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<bool>("chosen");
        // missing is the expected one-line message, or empty when none is expected.
        QTest::addColumn<QString>("missing");
        QTest::addColumn<bool>("limits");
        // A null array unsets its variable, while an empty one sets it to empty.
        const QByteArray none;
        const QString xwayland = QStringLiteral("Vantrel needs Xwayland in a Wayland session: ");
        const QString x11 = QStringLiteral("Vantrel needs an X11 session: ");
        const QString noDisplay = QStringLiteral("no X display is set (DISPLAY is empty).");
        const QString deadDisplay = QStringLiteral("the X display \":987\" cannot be opened.");
        // With nothing named, xcb is chosen; since the session type is x11, the unanswered display
        // gets the X11 prefix.
        QTest::newRow("X11 session, nothing named") << none << none << QByteArray("x11") << none << QByteArray(":987")
                                                    << QByteArray("xcb") << true << x11 + deadDisplay << false;
        QTest::newRow("Wayland session, nothing named, no X display")
            << none << none << QByteArray("wayland") << QByteArray("wayland-0") << none << QByteArray("xcb") << true
            << xwayland + noDisplay << false;
        // No session type is set, yet WAYLAND_DISPLAY alone is enough for the Xwayland message.
        QTest::newRow("a Wayland display alone, an X display nobody answers")
            << none << none << none << QByteArray("wayland-0") << QByteArray(":987") << QByteArray("xcb") << true
            << xwayland + deadDisplay << false;
        // An empty QT_QPA_PLATFORM names nothing, so xcb is still chosen by the program.
        QTest::newRow("an empty variable names nothing")
            << none << QByteArray("") << QByteArray("wayland") << none << none << QByteArray("xcb") << true
            << xwayland + noDisplay << false;
        // A named wayland platform is kept, not marked as chosen, and comes with the line on what
        // the dock loses.
        QTest::newRow("wayland named")
            << none << QByteArray("wayland") << QByteArray("wayland") << QByteArray("wayland-0") << none
            << QByteArray("wayland") << false << QString() << true;
        // The -platform argument wins over QT_QPA_PLATFORM.
        QTest::newRow("the argument over the variable")
            << QByteArray("wayland") << QByteArray("xcb") << QByteArray("wayland") << QByteArray("wayland-0") << none
            << QByteArray("wayland") << false << QString() << true;
        // Only xcb is reported from "xcb:nograb;wayland", without its options or the fallback;
        // naming xcb gives no limits line but still reports the missing display.
        QTest::newRow("xcb named with options and a fallback, no X display")
            << none << QByteArray("xcb:nograb;wayland") << QByteArray("wayland") << QByteArray("wayland-0") << none
            << QByteArray("xcb") << false << xwayland + noDisplay << false;
        // An argument naming xcb outside a Wayland session gives the X11 message.
        QTest::newRow("xcb named as an argument") << QByteArray("xcb") << QByteArray("wayland") << none << none
                                                  << none << QByteArray("xcb") << false << x11 + noDisplay << false;
    }

    // Without a platform named the program runs on X11, through Xwayland in a
    // Wayland session, and says so in one line where no X display answers;
    // a platform named is honoured, with one line on what the dock loses there.
    void sessionChoice()
    {
        QFETCH(QByteArray, argument);
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, sessionType);
        QFETCH(QByteArray, waylandDisplay);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, platform);
        QFETCH(bool, chosen);
        QFETCH(QString, missing);
        QFETCH(bool, limits);
        // Each variable's earlier state is recorded before it is changed, so the guard can restore
        // it.
        const QList<std::pair<const char *, QByteArray>> variables{{"QT_QPA_PLATFORM", variable},
            {"XDG_SESSION_TYPE", sessionType}, {"WAYLAND_DISPLAY", waylandDisplay}, {"DISPLAY", display}};
        QList<std::pair<const char *, std::optional<QByteArray>>> before;
        for (const auto &[name, value] : variables) {
            before.append({name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
        const auto restore = qScopeGuard([&before] {
            for (const auto &[name, value] : before) {
                if (value)
                    qputenv(name, *value);
                else
                    qunsetenv(name);
            }
        });
        // Built as a program's argv: the program name, then -platform and its value when the row
        // gives one.
        QByteArrayList arguments{"vantrel"};
        if (!argument.isNull())
            arguments << "-platform" << argument;
        // The pointers point into the arrays of arguments, which must outlive chooseSession;
        // data() on a non-const array gives writable storage.
        QList<char *> argv;
        for (QByteArray &word : arguments)
            argv.append(word.data());

        const WindowSystem::SessionChoice choice = WindowSystem::chooseSession(int(argv.size()), argv.data());
        QCOMPARE(choice.platform, platform);
        QCOMPARE(choice.chosen, chosen);
        QCOMPARE(choice.missing.value_or(QString()), missing);
        QCOMPARE(choice.limits.has_value(), limits);
        if (limits)
            QVERIFY(choice.limits->contains(QString::fromLatin1(platform)) && !choice.limits->contains(u'\n'));
    }

    // The platform the program chose is the application's alone: the
    // programs it starts choose their own.
    void chosenPlatformLeftToStartedPrograms()
    {
        const std::optional<QByteArray> before = qEnvironmentVariableIsSet("QT_QPA_PLATFORM")
            ? std::optional(qgetenv("QT_QPA_PLATFORM"))
            : std::nullopt;
        const auto restore = qScopeGuard([&before] {
            if (before)
                qputenv("QT_QPA_PLATFORM", *before);
        });
        // The variable starts unset, so any value the child saw could only come from applySession.
        qunsetenv("QT_QPA_PLATFORM");
        // The choice is built by hand, marking xcb as chosen by the program.
        WindowSystem::SessionChoice choice;
        choice.platform = QByteArrayLiteral("xcb");
        choice.chosen = true;
        WindowSystem::applySession(choice);
        QProcess shell;
        shell.start(QStringLiteral("/bin/sh"),
            { QStringLiteral("-c"), QStringLiteral("printf %s \"${QT_QPA_PLATFORM-unset}\"") });
        QVERIFY(shell.waitForFinished(30'000));
        // The child must see the variable unset: the chosen platform stays with this process.
        QCOMPARE(shell.readAllStandardOutput(), QByteArray("unset"));
    }
};

VANTREL_TEST(WindowSystemTest)
#include "WindowSystemTest.moc"

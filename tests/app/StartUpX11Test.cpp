#include "app/ProgramUnderTest.h"
#include "platform/desktop/WindowList.h"
#include "support/SessionBackends.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

// The program started in a home folder of its own, as a desktop would start it.
class ProgramHome {
public:
    ProgramHome(const QByteArray &settings = "[General]\nFinishedSetup=true\nCustomDock=true\n" + offlineServices)
    {
        QDir(m_home.path()).mkpath(QStringLiteral(".config/Vantrel"));
        QFile file(m_home.filePath(QStringLiteral(".config/Vantrel/Vantrel.conf")));
        if (file.open(QIODevice::WriteOnly))
            file.write(settings);
    }

    QString settingsFile() const { return m_home.filePath(QStringLiteral(".config/Vantrel/Vantrel.conf")); }

    // With the variables of `session` added; a null `platform` names none.
    std::unique_ptr<QProcess> start(const QString &display = qEnvironmentVariable("DISPLAY"),
        const QString &platform = QStringLiteral("xcb"), const QProcessEnvironment &session = {}) const
    {
        auto program = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(session);
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral(".config")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path());
        if (platform.isNull())
            environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        else
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        environment.insert(QStringLiteral("DISPLAY"), display);
        program->setProcessEnvironment(environment);
        // Read by a test that looks for a complaint; else passed on.
        if (session.isEmpty())
            program->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program->start(QStringLiteral(VANTREL_BINARY), {});
        return program;
    }

private:
    QTemporaryDir m_home;
};

// The dock window of a running program on this test's display: the floating window it owns.
std::optional<QRectF> dockOf(const QProcess &program)
{
    for (const ListedWindow &window : sessionBackends().windowList->onScreenWindows()) {
        if (window.ownerProcessId == program.processId() && window.layer.value_or(0) != 0 && window.bounds)
            return window.bounds;
    }
    return std::nullopt;
}

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Whether the X server holds a picture of window `number` that is not all
// clear: its program has put one there.
bool showsPicture(quint32 number)
{
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(nullptr, nullptr), &xcb_disconnect);
    xcb_connection_t *c = connection.get();
    if (xcb_connection_has_error(c))
        return false;
    const Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, number), nullptr), &std::free);
    if (!geometry)
        return false;
    const Reply<xcb_get_image_reply_t> image(
        xcb_get_image_reply(c,
            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, number, 0, 0, geometry->width, geometry->height, ~0u), nullptr),
        &std::free);
    if (!image)
        return false;
    const uint8_t *bytes = xcb_get_image_data(image.get());
    return std::any_of(bytes, bytes + xcb_get_image_data_length(image.get()), [](uint8_t byte) { return byte != 0; });
}

// The X window of the program's dock.
std::optional<quint32> dockWindowOf(const QProcess &program)
{
    for (const ListedWindow &window : sessionBackends().windowList->onScreenWindows()) {
        if (window.ownerProcessId == program.processId() && window.layer.value_or(0) != 0 && window.number)
            return window.number;
    }
    return std::nullopt;
}

void stop(QProcess &program)
{
    program.terminate();
    if (!program.waitForFinished(5000))
        program.kill();
    program.waitForFinished(5000);
}

// An X server of its own, for a second display.
class SecondDisplay {
public:
    SecondDisplay()
    {
        m_server.start(QStringLiteral("Xvfb"),
            { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp") });
        if (m_server.waitForStarted() && m_server.waitForReadyRead(10000))
            m_name = u':' + QString::fromLatin1(m_server.readLine().trimmed());
    }
    ~SecondDisplay()
    {
        m_server.terminate();
        m_server.waitForFinished(5000);
    }
    const QString &name() const { return m_name; }

    // Whether the process `pid` has a window shown here. Nothing manages
    // this display's windows: each is a child of the root.
    bool showsWindowOf(qint64 pid) const
    {
        const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
            xcb_connect(m_name.toLocal8Bit().constData(), nullptr), &xcb_disconnect);
        xcb_connection_t *c = connection.get();
        if (xcb_connection_has_error(c))
            return false;
        const Reply<xcb_intern_atom_reply_t> pidAtom(
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, 11, "_NET_WM_PID"), nullptr), &std::free);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr), &std::free);
        if (!pidAtom || pidAtom->atom == XCB_ATOM_NONE || !tree)
            return false;
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            const Reply<xcb_get_window_attributes_reply_t> attributes(
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr), &std::free);
            const Reply<xcb_get_property_reply_t> owner(
                xcb_get_property_reply(
                    c, xcb_get_property(c, 0, children[i], pidAtom->atom, XCB_ATOM_CARDINAL, 0, 1), nullptr),
                &std::free);
            if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && owner
                && xcb_get_property_value_length(owner.get()) == 4
                && *static_cast<const uint32_t *>(xcb_get_property_value(owner.get())) == pid)
                return true;
        }
        return false;
    }

private:
    QProcess m_server;
    QString m_name;
};

} // namespace

// The program itself, started on a real X server (Xvfb 1440 × 900 and openbox).
class StartUpX11Test : public QObject {
    Q_OBJECT
private slots:
    // Whatever the settings file holds, the program starts at once with a dock
    // on its display that leaves most of it free.
    void anySettingsFileGivesAUsableDock_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("a region of 2^31 rectangles") << QByteArray(R"(region=@Variant(\0\0\0H\x7f\xff\xff\xff))");
        QTest::newRow("a 50 MB value") << "huge=" + QByteArray(50 * 1024 * 1024, 'x');
        QTest::newRow("icon size 1e9") << QByteArray("CustomDockIconSize=1e9");
        QTest::newRow("icon size -1e9") << QByteArray("CustomDockIconSize=-1e9");
        QTest::newRow("negative width multiplier") << QByteArray("CustomDockWidthMultiplier=-3");
        QTest::newRow("offset 1e9") << QByteArray("CustomDockOffset=1e9");
        QTest::newRow("offset -1e9") << QByteArray("CustomDockOffset=-1e9");
        QTest::newRow("trash size 1e9") << QByteArray("CustomDockTrashSize=1e9");
        QTest::newRow("a billion files on the shelf") << QByteArray("CustomDockTemporaryFilesCount=1000000000");
    }

    void anySettingsFileGivesAUsableDock()
    {
        QFETCH(QByteArray, line);
        const ProgramHome home("[General]\nFinishedSetup=true\nCustomDock=true\n" + offlineServices + line + '\n');
        QElapsedTimer clock;
        clock.start();
        const std::unique_ptr<QProcess> program = home.start();
        std::optional<QRectF> dock;
        const bool shown = QTest::qWaitFor([&] { return (dock = dockOf(*program)).has_value(); }, 30000);
        const qint64 startUp = clock.elapsed();
        // The window opens at a size of its own; the layout pass, once a second,
        // then gives it the settings' frame, which holds from then on.
        QElapsedTimer still;
        still.start();
        const bool settled = QTest::qWaitFor(
            [&] {
                const std::optional<QRectF> now = dockOf(*program);
                if (now != dock) {
                    dock = now;
                    still.restart();
                }
                return still.elapsed() >= 2000;
            },
            30000);
        stop(*program);
        QVERIFY2(shown, "no dock window");
        QVERIFY2(settled && dock, "the dock never settled");
        qInfo("dock after %lld ms at %g,%g, %g × %g", startUp, dock->x(), dock->y(), dock->width(), dock->height());
        const QRectF display(0, 0, 1440, 900);
        QVERIFY(display.contains(*dock));
        QVERIFY(dock->height() <= display.height() / 3);
        QVERIFY(dock->height() >= 40 && dock->width() >= 200);
    }

    void onlyTheOnboardingHandsFramesOverInSharedMemory_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<bool>("shared");
        QTest::newRow("first run, the onboarding") << QByteArray("[General]\nCustomDock=true\n") << true;
        QTest::newRow("set up") << QByteArray("[General]\nFinishedSetup=true\nCustomDock=true\n") << false;
    }

    // The onboarding's backdrop repaints its whole window, which goes to the
    // server in memory the server shares: the program maps it. A program set
    // up sends the dock's small repaints on the connection.
    void onlyTheOnboardingHandsFramesOverInSharedMemory()
    {
        QFETCH(QByteArray, settings);
        QFETCH(bool, shared);
        const ProgramHome home(settings + offlineServices);
        const std::unique_ptr<QProcess> program = home.start();
        const auto mapsServerMemory = [&program] {
            QFile maps(QStringLiteral("/proc/%1/maps").arg(program->processId()));
            if (!maps.open(QIODevice::ReadOnly))
                return false;
            const QByteArray text = maps.readAll();
            // A segment the server made (MIT-SHM 1.2), or one of System V.
            return text.contains(" /memfd:xorg") || text.contains(" /SYSV");
        };
        // The dock's picture on the server shows that a repaint has reached it.
        const bool painted = QTest::qWaitFor(
            [&] {
                const std::optional<quint32> dock = dockWindowOf(*program);
                return dock && showsPicture(*dock);
            },
            30000);
        // The onboarding's window comes after the dock's.
        const bool maps = shared ? QTest::qWaitFor(mapsServerMemory, 30000) : mapsServerMemory();
        stop(*program);
        QVERIFY2(painted, "no dock shown");
        QCOMPARE(maps, shared);
    }

    // A logout or `kill` quits as the menu does: the program ends normally,
    // with what it set on its way on disk and the rest of the file kept.
    void aTerminationSignalQuitsAndSaves_data()
    {
        QTest::addColumn<QString>("signal");
        QTest::newRow("SIGTERM") << "TERM";
        QTest::newRow("SIGINT") << "INT";
    }

    void aTerminationSignalQuitsAndSaves()
    {
        QFETCH(QString, signal);
        const ProgramHome home("; by hand\n[General]\nFinishedSetup=true\nCustomDock=true\n" + offlineServices
            + "CustomDockTemporaryFilesCount=5\n[Other]\nKey=v\n");
        const std::unique_ptr<QProcess> program = home.start();
        QVERIFY(QTest::qWaitFor([&] { return dockOf(*program).has_value(); }, 30000));
        QCOMPARE(QProcess::execute(QStringLiteral("kill"),
                     { QStringLiteral("-") + signal, QString::number(program->processId()) }),
            0);
        QVERIFY(program->waitForFinished(30000));
        QCOMPARE(program->exitStatus(), QProcess::NormalExit);
        QCOMPARE(program->exitCode(), 0);
        QFile file(home.settingsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(),
            "; by hand\n[General]\nFinishedSetup=true\nCustomDock=true\n" + offlineServices
                + "CustomDockTemporaryFilesCount=0\n[Other]\nKey=v\n");
    }

    // In a Wayland session, with Qt's Wayland plugin at hand and no platform
    // named, the program opens its dock on the X display without trying the
    // compositor (here one that is not there) at all.
    void aWaylandSessionRunsThroughXwayland()
    {
        const ProgramHome home;
        QProcessEnvironment session;
        session.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        session.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-vantrel-none"));
        const std::unique_ptr<QProcess> program = home.start(qEnvironmentVariable("DISPLAY"), QString(), session);
        QVERIFY(QTest::qWaitFor([&] { return dockOf(*program).has_value(); }, 30000));
        stop(*program);
        const QString complaints = QString::fromLocal8Bit(program->readAllStandardError());
        QVERIFY2(!complaints.contains(QLatin1String("wayland"), Qt::CaseInsensitive), qPrintable(complaints));
    }

    // Starts at the same moment on one display leave one dock.
    void twoStartsAtOnceGiveOneDock()
    {
        const ProgramHome home;
        for (int trial = 0; trial < 6; ++trial) {
            const std::unique_ptr<QProcess> first = home.start();
            const std::unique_ptr<QProcess> second = home.start();
            QVERIFY(first->waitForStarted() && second->waitForStarted());
            // The later one hands over and ends; the other stays.
            QVERIFY(QTest::qWaitFor(
                [&] { return first->state() == QProcess::NotRunning || second->state() == QProcess::NotRunning; },
                30000));
            QProcess &ended = first->state() == QProcess::NotRunning ? *first : *second;
            QProcess &running = &ended == first.get() ? *second : *first;
            QCOMPARE(ended.exitStatus(), QProcess::NormalExit);
            QCOMPARE(ended.exitCode(), 0);
            QVERIFY(QTest::qWaitFor([&] { return dockOf(running).has_value(); }, 30000));
            // Time is what is tested: the one left is still running a while after.
            QTest::qWait(300);
            QCOMPARE(running.state(), QProcess::Running);
            stop(running);
        }
    }

    // A later start hands over before it builds an application of its own:
    // one that could not have built it still hands over and ends well.
    void aLaterStartHandsOverBeforeItsApplication()
    {
        const ProgramHome home;
        const std::unique_ptr<QProcess> running = home.start();
        QVERIFY(QTest::qWaitFor([&] { return dockOf(*running).has_value(); }, 30000));
        const std::unique_ptr<QProcess> later = home.start(qEnvironmentVariable("DISPLAY"), QStringLiteral("none"));
        const bool ended = later->waitForFinished(30000);
        const QProcess::ExitStatus status = later->exitStatus();
        const int code = later->exitCode();
        stop(*running);
        QVERIFY(ended);
        QCOMPARE(status, QProcess::NormalExit);
        QCOMPARE(code, 0);
    }

    // The same user on two displays gets a dock on each.
    void eachDisplayGetsItsDock()
    {
        const SecondDisplay other;
        QVERIFY(!other.name().isEmpty());
        const ProgramHome home;
        const std::unique_ptr<QProcess> here = home.start();
        const std::unique_ptr<QProcess> there = home.start(other.name());
        const bool bothShown = QTest::qWaitFor(
            [&] { return dockOf(*here).has_value() && other.showsWindowOf(there->processId()); }, 30000);
        const bool bothRunning = here->state() == QProcess::Running && there->state() == QProcess::Running;
        stop(*here);
        stop(*there);
        QVERIFY(bothShown);
        QVERIFY(bothRunning);
    }
};

VANTREL_TEST(StartUpX11Test)
#include "StartUpX11Test.moc"

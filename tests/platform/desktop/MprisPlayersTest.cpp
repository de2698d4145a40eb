/*
 * Tests MprisPlayers, which sends a play/pause, next or previous command to the session-bus media
 * player that matches a list of application names. It also tests DesktopScriptRunner's quick
 * action, which reaches a player through an application's desktop entry. Each test starts a
 * private bus and a TestPlayer that exports the two MPRIS interfaces from its own connection and
 * thread. PlayerLog records the methods called there behind a mutex, so the test thread can read
 * it while the player thread writes. The command is sent from a separate dock connection, and the
 * log is polled.
 */
#include "platform/desktop/DesktopScriptRunner.h"
#include "platform/desktop/MprisPlayers.h"
#include "support/PrivateSessionBus.h"
#include "support/TestRegistry.h"

#include <QDBusAbstractAdaptor>
#include <QMutex>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

// What a player was told, from whichever thread it was told on.
class PlayerLog {
public:
    // Called on the player's thread from the adaptor slots.
    void add(const QString &call)
    {
        const QMutexLocker lock(&m_mutex);
        m_calls << call;
    }
    // Returns a copy taken under the lock, so the caller can read it while calls keep arriving.
    QStringList calls() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_calls;
    }

private:
    // mutable so that calls(), a const method, can still lock.
    mutable QMutex m_mutex;
    QStringList m_calls;
};

// Exports the three Player methods; each slot only logs its own name, so the log shows which
// commands arrived and in what order.
class PlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
public:
    // The adaptor becomes a child of player and is exported through ExportAdaptors at
    // registration; the log must outlive it.
    PlayerAdaptor(QObject *player, PlayerLog &log) : QDBusAbstractAdaptor(player), m_log(log) {}

public slots:
    void PlayPause() { m_log.add(QStringLiteral("PlayPause")); }
    void Next() { m_log.add(QStringLiteral("Next")); }
    void Previous() { m_log.add(QStringLiteral("Previous")); }

private:
    PlayerLog &m_log;
};

// Exports the root interface's Identity and DesktopEntry. Together with the bus name, these are
// what the tests match a player by.
class RootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
public:
    RootAdaptor(QObject *player, QString identity, QString desktopEntry)
        : QDBusAbstractAdaptor(player), m_identity(std::move(identity)), m_desktopEntry(std::move(desktopEntry))
    {
    }
    QString identity() const { return m_identity; }
    QString desktopEntry() const { return m_desktopEntry; }

private:
    QString m_identity;
    QString m_desktopEntry;
};

// A media player on its own connection and thread, as another process would
// answer, so that a caller here may block on it.
class TestPlayer {
public:
    // Each player gets its own named connection ("player " plus its bus name), so the well-known
    // name is owned by that connection and not by the dock's.
    TestPlayer(PrivateSessionBus &bus, const QString &busName, const QString &identity, const QString &desktopEntry)
        : m_connection(bus.connect(QStringLiteral("player ") + busName))
    {
        // player has no parent, which lets moveToThread carry it and its adaptor children to
        // m_thread.
        auto *player = new QObject;
        new PlayerAdaptor(player, log);
        new RootAdaptor(player, identity, desktopEntry);
        m_thread.start();
        player->moveToThread(&m_thread);
        // The player and its adaptors are freed once the thread finishes.
        QObject::connect(&m_thread, &QThread::finished, player, &QObject::deleteLater);
        // Succeeds only if the object path is registered and the name
        // org.mpris.MediaPlayer2.<busName> is taken; the name is not requested if the path failed.
        m_registered = m_connection.registerObject(QStringLiteral("/org/mpris/MediaPlayer2"), player,
                                                   QDBusConnection::ExportAdaptors)
            && m_connection.registerService(QStringLiteral("org.mpris.MediaPlayer2.") + busName);
    }
    // Unregisters the object first so no call is dispatched to it while its thread stops; quit and
    // wait then end the thread, which frees the player.
    ~TestPlayer()
    {
        m_connection.unregisterObject(QStringLiteral("/org/mpris/MediaPlayer2"));
        m_thread.quit();
        m_thread.wait();
    }

    bool isRegistered() const { return m_registered; }
    // Public so the tests can read the calls directly.
    PlayerLog log;

private:
    QDBusConnection m_connection;
    QThread m_thread;
    bool m_registered = false;
};

} // namespace

class MprisPlayersTest : public QObject {
    Q_OBJECT
private slots:
    // Which running player belongs to the application: by the rest of its bus
    // name, its Identity or its DesktopEntry, case aside.
    void commandReachesTheApplicationsPlayer_data()
    {
        QTest::addColumn<QString>("busName");
        QTest::addColumn<QString>("identity");
        QTest::addColumn<QString>("desktopEntry");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<MediaPlayers::Command>("command");
        QTest::addColumn<QStringList>("calls");

        using C = MediaPlayers::Command;
        // The name matches the bus name after org.mpris.MediaPlayer2., with case ignored.
        QTest::newRow("bus name") << "spotify" << "" << "" << QStringList{"Spotify"} << C::PlayPause
                                  << QStringList{"PlayPause"};
        // The bus name carries an instance suffix; the name VLC can match its first part or the
        // DesktopEntry vlc, with case ignored.
        QTest::newRow("second instance") << "vlc.instance4242" << "VLC media player" << "vlc"
                                         << QStringList{"VLC"} << C::Next << QStringList{"Next"};
        // Neither the bus name nor the empty DesktopEntry is Music, so only Identity can match.
        QTest::newRow("identity") << "chromium.instance7" << "Music" << "" << QStringList{"Music"} << C::Previous
                                  << QStringList{"Previous"};
        // Music matches nothing, but the second name equals the DesktopEntry, so one matching name
        // out of several is enough.
        QTest::newRow("desktop entry") << "player" << "Player" << "org.gnome.Music"
                                       << QStringList{"Music", "org.gnome.Music"} << C::PlayPause
                                       << QStringList{"PlayPause"};
        // No name matches, so send returns false and no call reaches the player.
        QTest::newRow("another application's player") << "spotify" << "Spotify" << "spotify"
                                                      << QStringList{"Music"} << C::PlayPause << QStringList();
    }

    void commandReachesTheApplicationsPlayer()
    {
        QFETCH(QString, busName);
        QFETCH(QString, identity);
        QFETCH(QString, desktopEntry);
        QFETCH(QStringList, names);
        QFETCH(MediaPlayers::Command, command);
        QFETCH(QStringList, calls);

        PrivateSessionBus bus;
        QVERIFY(bus.isRunning());
        TestPlayer player(bus, busName, identity, desktopEntry);
        QVERIFY(player.isRegistered());
        MprisPlayers players(bus.connect(QStringLiteral("dock")));
        // send reports whether a matching player was found, so it is expected to be true exactly
        // for rows that list calls.
        QCOMPARE(players.send(command, names), !calls.isEmpty());
        // A sent command arrives asynchronously and is polled for; with no match nothing was sent,
        // so the empty log is checked at once.
        if (!calls.isEmpty())
            QTRY_COMPARE_WITH_TIMEOUT(player.log.calls(), calls, 30000);
        else
            QCOMPARE(player.log.calls(), calls);
    }

    // The quick action's Play/Pause of an application reaches its player,
    // known by the name of its desktop entry.
    void playPauseFromAQuickAction()
    {
        PrivateSessionBus bus;
        QVERIFY(bus.isRunning());
        TestPlayer player(bus, QStringLiteral("tunes"), QStringLiteral("Tunes"), QStringLiteral("org.example.Tunes"));
        QVERIFY(player.isRegistered());
        // The quick action names the application by the Name inside the file. The player reports
        // the file's base name as its DesktopEntry, so the runner must map one to the other.
        QTemporaryDir dir;
        QFile entry(dir.filePath(QStringLiteral("org.example.Tunes.desktop")));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Spotify\nExec=true\n");
        entry.close();

        // The runner searches the temporary directory for desktop entries and takes ownership of
        // an MprisPlayers on its own dock connection.
        DesktopScriptRunner runner({dir.path()},
                                   std::make_unique<MprisPlayers>(bus.connect(QStringLiteral("dock"))), dir.path());
        // Play/Pause for the application named in the desktop file, with the last field left
        // empty.
        runner.run(ScriptCommand{ScriptCommand::Kind::PlayPause, QStringLiteral("Spotify"), {}});
        QTRY_COMPARE_WITH_TIMEOUT(player.log.calls(), QStringList{QStringLiteral("PlayPause")}, 30000);
    }

    void noBusNoPlayer()
    {
        MprisPlayers players(QDBusConnection(QStringLiteral("no such bus")));
        // On a connection that never opened, send reports failure.
        QVERIFY(!players.send(MediaPlayers::Command::PlayPause, {QStringLiteral("Spotify")}));
    }
};

VANTREL_TEST(MprisPlayersTest)
#include "MprisPlayersTest.moc"

/*
 * Checks that shell commands run through the desktop ShellRunner, `defaults` reads and writes of
 * the com.apple.dock domain followed by `killall Dock`, carry values into Plank's and Dash to
 * Dock's gsettings and item files and read them back. The one DesktopDockFixture is set up once in
 * initTestCase, which compiles the schemas, selects the keyfile backend and points the process at
 * a private bus; init() then clears dock and domain state and rewrites three entries (a, b and c,
 * labelled Alpha, Beta and Gamma) before each test. A test usually prepares the dock's side, reads
 * the domain once so later writes have something to be compared with, runs the commands, and then
 * compares gsettings values, item file names and command output. FakePlankItems is exported on the
 * private bus in one test and answers, from a thread of its own, as a running Plank's items
 * interface.
 */
#include "DesktopDockFixture.h"

#include "items/AppIconCache.h"
#include "items/IncludedAppsManager.h"
#include "items/NativeDockImport.h"
#include "platform/system/ShellRunner.h"
#include "support/FakeWorkspace.h"
#include "support/TemporaryDefaults.h"

#include <QDBusConnection>
#include <QMutex>
#include <QScopeGuard>
#include <QThread>
#include <QTest>

#include "support/TestRegistry.h"

// Plank as its session-bus items interface shows it to other programs: the
// launchers of its persistent apps, in its order, which Add appends to.
class FakePlankItems : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "net.launchpad.plank.Items")
public:
    // Returns a copy taken under the mutex, because the bus thread's slots change the list while
    // the test thread reads it.
    QStringList launchers() const
    {
        const QMutexLocker locker(&m_mutex);
        return m_launchers;
    }
    // Replaces the whole list; the test calls it before the object moves to its thread.
    void setLaunchers(const QStringList &launchers)
    {
        const QMutexLocker locker(&m_mutex);
        m_launchers = launchers;
    }

public slots:
    // Appends only a URI that is not there yet, so the order is kept: with [a], Add(b) gives [a,
    // b] and true, and a later Add(a) gives false and changes nothing.
    bool Add(const QString &uri)
    {
        const QMutexLocker locker(&m_mutex);
        if (m_launchers.contains(uri))
            return false;
        m_launchers << uri;
        return true;
    }
    // Removes every copy of the URI and reports true if at least one was present.
    bool Remove(const QString &uri)
    {
        const QMutexLocker locker(&m_mutex);
        return m_launchers.removeAll(uri) > 0;
    }
    // Answers the bus in the list's current order; the locking happens in launchers().
    QStringList GetPersistentApplications() const { return launchers(); }

private:
    // Mutable so that the const launchers() can lock it.
    mutable QMutex m_mutex;
    QStringList m_launchers;
};

// The com.apple.dock domain kept in step with the desktop's dock by the stand-in
// `defaults` and `killall Dock`, run through zsh as the program runs them.
class DesktopDockSyncTest : public QObject {
    Q_OBJECT

    using F = DesktopDockFixture;
    // Lives for the whole test case; its destructor puts back the bus address, the data folders
    // and the settings backend.
    DesktopDockFixture m_fixture;

    // Runs `defaults read` through the same shell path as the program and trims the trailing
    // newline, so results compare as bare values such as "48". Several tests call it only for its
    // effect: a later write of persistent-apps needs an earlier read, as
    // aListNeverReadIsNeverWritten shows.
    static QString read(const QString &key)
    {
        return F::run(QStringLiteral("defaults read com.apple.dock ") + key).output.trimmed();
    }

    // Only visible files are listed, because QDir::Hidden is not in the filter, and they come in
    // name order rather than dock order.
    static QStringList plankItems()
    {
        return QDir(F::launchers()).entryList({ QStringLiteral("*.dockitem") }, QDir::Files, QDir::Name);
    }

    // Builds one file tile in defaults' text syntax, with the label, the bundle identifier and a
    // file URL to the entry in the temporary applications folder; the outer single quotes keep it
    // one argument for zsh.
    static QString tile(const QString &id, const QString &name)
    {
        return QStringLiteral(R"('{"tile-type"="file-tile";"tile-data"={"file-label"="%1";"bundle-identifier"="%2";)"
                              R"("file-data"={"_CFURLString"="%3";};};}')")
            .arg(name, id, F::entryUrl(id));
    }

private slots:
    // A failed setUp() stops the whole case and shows its reason, for example the path of a schema
    // that is not installed.
    void initTestCase()
    {
        const QString problem = m_fixture.setUp();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // clear() removes the recorded state of earlier tests. addEntry opens its file WriteOnly,
    // which truncates it, so each test starts from the same three entries.
    void init()
    {
        F::clear();
        F::addEntry(QStringLiteral("a.desktop"), QStringLiteral("Alpha"));
        F::addEntry(QStringLiteral("b.desktop"), QStringLiteral("Beta"));
        F::addEntry(QStringLiteral("c.desktop"), QStringLiteral("Gamma"));
    }

    // A restart writes the mapped keys it changed; the user's other keys of
    // the schema and the keys without a counterpart stay as they are.
    void restartAppliesToPlank()
    {
        // Tests aimed at Plank create its config folder first; the Dash to Dock tests never create
        // it.
        QDir().mkpath(F::config() + QStringLiteral("/plank"));
        F::setPlank("theme", QStringLiteral("'Transparent'"));
        // With no icon-size stored yet, the domain reports 48.
        QCOMPARE(read(QStringLiteral("tilesize")), QStringLiteral("48"));
        const ShellResult apply = F::run(QStringLiteral(
            "defaults write com.apple.dock tilesize -float 64; defaults write com.apple.dock orientation -string left; "
            "defaults write com.apple.dock autohide -bool true; defaults write com.apple.dock show-recents -bool false; "
            "defaults write com.apple.dock magnification -bool true; defaults write com.apple.dock largesize -float 96; "
            "killall Dock"));
        // Zero means every command in the chain succeeded, killall Dock included.
        QCOMPARE(apply.exitStatus, 0);
        QCOMPARE(F::plank("icon-size"), QStringLiteral("64"));
        QCOMPARE(F::plank("position"), QStringLiteral("'left'"));
        // autohide true is stored as Plank's hide-mode 'auto'.
        QCOMPARE(F::plank("hide-mode"), QStringLiteral("'auto'"));
        QCOMPARE(F::plank("zoom-enabled"), QStringLiteral("true"));
        // The zoom comes from largesize over tilesize: 96 / 64 = 1.5, stored as 150.
        QCOMPARE(F::plank("zoom-percent"), QStringLiteral("150"));
        // theme has no counterpart in the domain, so the value the user set stays.
        QCOMPARE(F::plank("theme"), QStringLiteral("'Transparent'"));
        QCOMPARE(F::plank("unhide-delay"), QStringLiteral("0"));
        // show-recents has no Plank key; the domain keeps the written false and reads it back as
        // "0".
        QCOMPARE(read(QStringLiteral("show-recents")), QStringLiteral("0"));
        // The restart leaves its record in a log under the temporary home's Library folder, which
        // clear() removes before each test.
        QVERIFY(QFile::exists(QDir::homePath() + QStringLiteral("/Library/Logs/DockRestarts.log")));
    }

    void valuesAreClampedToTheSchema_data()
    {
        QTest::addColumn<QString>("writes");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        // 512 is cut to Plank's upper bound of 128, and tilesize 1 is stored as 24.
        QTest::newRow("size above the range") << "tilesize -float 512" << "icon-size" << "128";
        QTest::newRow("Dock-less size") << "tilesize -float 1" << "icon-size" << "24";
        // largesize 128 over tilesize 32 would be 400 %, so it is cut to 200.
        QTest::newRow("magnified past 200 %")
            << "tilesize -float 32; defaults write com.apple.dock largesize -float 128" << "zoom-percent" << "200";
    }

    void valuesAreClampedToTheSchema()
    {
        QFETCH(QString, writes);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QDir().mkpath(F::config() + QStringLiteral("/plank"));
        // No read comes first: scalar keys are applied without one, unlike persistent-apps.
        F::run(QStringLiteral("defaults write com.apple.dock ") + writes + QStringLiteral("; killall Dock"));
        QCOMPARE(F::plank(qPrintable(key)), stored);
    }

    // Plank's own changes show at the next read; a change made in the domain
    // and not yet applied is kept meanwhile.
    void readsTakeTheDockAsItIs()
    {
        QDir().mkpath(F::config() + QStringLiteral("/plank"));
        // With nothing stored, Plank's position reads as "bottom".
        QCOMPARE(read(QStringLiteral("orientation")), QStringLiteral("bottom"));
        F::setPlank("icon-size", QStringLiteral("40"));
        QCOMPARE(read(QStringLiteral("tilesize")), QStringLiteral("40"));
        // Written without killall Dock, so the value waits in the domain and Plank still holds 40.
        F::run(QStringLiteral("defaults write com.apple.dock tilesize -float 60"));
        F::setPlank("position", QStringLiteral("'right'"));
        QCOMPARE(read(QStringLiteral("orientation")), QStringLiteral("right"));
        // The next read follows Plank's new position but keeps the unapplied 60 rather than
        // Plank's 40.
        QCOMPARE(read(QStringLiteral("tilesize")), QStringLiteral("60"));
        // Dock-less mode keeps its size of 1, which Plank holds as 24.
        F::run(QStringLiteral("defaults write com.apple.dock tilesize -float 1; killall Dock"));
        F::setPlank("position", QStringLiteral("'left'"));
        QCOMPARE(read(QStringLiteral("orientation")), QStringLiteral("left"));
        QCOMPARE(read(QStringLiteral("tilesize")), QStringLiteral("1"));
    }

    void pinnedAppsFollowPlank()
    {
        // Plank's order is b then a, so Beta must come before Alpha in the domain's list.
        F::pinInPlank({ QStringLiteral("b.desktop"), QStringLiteral("a.desktop") });
        const QString tiles = read(QStringLiteral("persistent-apps"));
        QVERIFY2(tiles.indexOf(QStringLiteral("Beta")) < tiles.indexOf(QStringLiteral("Alpha")), qPrintable(tiles));
        // defaults prints its dictionaries with spaces around "=", unlike the input syntax tile()
        // uses.
        QVERIFY2(tiles.contains(QStringLiteral("\"bundle-identifier\" = \"b.desktop\"")), qPrintable(tiles));
        QVERIFY2(tiles.contains(F::entryUrl(QStringLiteral("a.desktop"))), qPrintable(tiles));

        // A spacer is the domain's only: Plank's list stays.
        F::run(QStringLiteral(R"(defaults write com.apple.dock persistent-apps -array-add '{"tile-type"="spacer-tile";}'; killall Dock)"));
        // Plank has no spacer item, so dock-items and its files stay exactly as pinned.
        QCOMPARE(F::plank("dock-items"), QStringLiteral("['b.dockitem', 'a.dockitem']"));

        // An app added in the domain gets its own item file, after the others.
        F::run(QStringLiteral("defaults write com.apple.dock persistent-apps -array-add ") + tile(QStringLiteral("c.desktop"), QStringLiteral("Gamma"))
            + QStringLiteral("; killall Dock"));
        QCOMPARE(F::plank("dock-items"), QStringLiteral("['b.dockitem', 'a.dockitem', 'c.dockitem']"));
        // The spacer remains in the domain after the restart even though Plank never got it.
        QVERIFY(read(QStringLiteral("persistent-apps")).contains(QStringLiteral("spacer-tile")));

        // "Remove all apps" empties the dock.
        F::run(QStringLiteral("defaults write com.apple.dock persistent-apps -array; killall Dock"));
        // "@as []" is how gsettings prints an empty string array.
        QCOMPARE(F::plank("dock-items"), QStringLiteral("@as []"));
        // The item files are deleted along with the list.
        QCOMPARE(plankItems(), QStringList());
    }

    // What changed in the dock since the last read is not overwritten by a
    // restart that changed something else, and a list the domain changed
    // meanwhile is laid over the dock's own changes.
    void restartsKeepWhatChangedInTheDock()
    {
        F::pinInPlank({ QStringLiteral("a.desktop"), QStringLiteral("b.desktop") });
        // The read records [a, b]; the next line then reorders the dock behind it.
        read(QStringLiteral("persistent-apps"));
        F::pinInPlank({ QStringLiteral("b.desktop"), QStringLiteral("a.desktop") });
        // Only tilesize changed in the domain, so the recorded [a, b] must not be pushed back over
        // Plank's [b, a].
        F::run(QStringLiteral("defaults write com.apple.dock tilesize -float 50; killall Dock"));
        QCOMPARE(F::plank("icon-size"), QStringLiteral("50"));
        QCOMPARE(F::plank("dock-items"), QStringLiteral("['b.dockitem', 'a.dockitem']"));

        // The domain's list was made from [a, b] and adds c after b: Plank holds [b, a] now.
        const ShellResult stale = F::run(QStringLiteral("defaults write com.apple.dock persistent-apps -array-add ")
            + tile(QStringLiteral("c.desktop"), QStringLiteral("Gamma")) + QStringLiteral("; killall Dock"));
        // Empty output: merging over the dock's own order is not reported as a problem.
        QCOMPARE(stale.output, QString());
        // In the recorded [a, b], c follows b; laid over Plank's [b, a] it goes right after b,
        // giving [b, c, a].
        QCOMPARE(F::plank("dock-items"), QStringLiteral("['b.dockitem', 'c.dockitem', 'a.dockitem']"));
        const QString tiles = read(QStringLiteral("persistent-apps"));
        QVERIFY2(tiles.indexOf(QStringLiteral("Beta")) < tiles.indexOf(QStringLiteral("Gamma"))
                && tiles.indexOf(QStringLiteral("Gamma")) < tiles.indexOf(QStringLiteral("Alpha")),
            qPrintable(tiles));
    }

    // A restored list of applications that are not installed here is no
    // request to unpin the user's; one that is installed in part changes only
    // those. Folders and docklets keep their places among the apps.
    void pinsTouchOnlyWhatIsInstalled_data()
    {
        QTest::addColumn<QStringList>("tiles");
        QTest::addColumn<QString>("items");
        QTest::addColumn<QString>("line");
        // The list as pinned by the test below: a folder and docklets are named after their URL's
        // last segment, so Downloads, clock and trash.
        const QString all = QStringLiteral("['a.dockitem', 'Downloads.dockitem', 'clock.dockitem', 'b.dockitem', 'trash.dockitem']");
        QTest::newRow("none installed") << QStringList { QStringLiteral("Safari.app"), QStringLiteral("Xcode.app") } << all
                                        << QStringLiteral("none of the 2 pinned items is installed here");
        // a is dropped and c takes the first app slot; Safari.app is not installed, so it is
        // ignored and counted in the line.
        QTest::newRow("installed in part")
            << QStringList { QStringLiteral("c.desktop"), QStringLiteral("Safari.app"), QStringLiteral("b.desktop") }
            << QStringLiteral("['c.dockitem', 'Downloads.dockitem', 'clock.dockitem', 'b.dockitem', 'trash.dockitem']")
            << QStringLiteral("1 pinned items are not installed here");
        // XML written as a value, which defaults keeps as text.
        const QString xml = QStringLiteral("<dict><key>tile-data</key><dict><key>file-label</key><string>Gamma</string></dict></dict>");
        // XML written as a value stays text, so neither entry is a tile and nothing changes.
        QTest::newRow("no entry a tile") << QStringList { xml, xml } << all
                                         << QStringLiteral("2 of the 2 entries of persistent-apps are not Dock tiles");
        // A single entry that is not a tile is enough for the whole list to be refused.
        QTest::newRow("an entry not a tile") << QStringList { xml, QStringLiteral("c.desktop") } << all
                                             << QStringLiteral("1 of the 2 entries of persistent-apps are not Dock tiles");
        // Only a is unpinned; the folder and the docklets keep their places, and nothing is
        // reported.
        QTest::newRow("unpinned before the folder and the clock") << QStringList { QStringLiteral("b.desktop") }
            << QStringLiteral("['Downloads.dockitem', 'clock.dockitem', 'b.dockitem', 'trash.dockitem']") << QString();
        // The apps held slots 0 (a) and 3 (b); b and a fill them in the new order, and c goes
        // after the last app, ahead of trash.
        QTest::newRow("moved and added")
            << QStringList { QStringLiteral("b.desktop"), QStringLiteral("a.desktop"), QStringLiteral("c.desktop") }
            << QStringLiteral("['b.dockitem', 'Downloads.dockitem', 'clock.dockitem', 'a.dockitem', 'c.dockitem', 'trash.dockitem']")
            << QString();
    }

    void pinsTouchOnlyWhatIsInstalled()
    {
        QFETCH(QStringList, tiles);
        QFETCH(QString, items);
        QFETCH(QString, line);
        F::pinInPlank({ QStringLiteral("a.desktop"), QStringLiteral("file://") + QDir::homePath() + QStringLiteral("/Downloads"),
            QStringLiteral("docklet://clock"), QStringLiteral("b.desktop"), QStringLiteral("docklet://trash") });
        // Records the pinned list, so the write below is laid over it.
        read(QStringLiteral("persistent-apps"));
        QStringList written;
        // Entries starting with '<' are passed as raw quoted text, names ending in .app become
        // tiles under /Applications without a tile-type, and any other name becomes a tile for an
        // installed entry.
        for (const QString &name : tiles) {
            if (name.startsWith(u'<'))
                written << u'\'' + name + u'\'';
            else if (name.endsWith(QStringLiteral(".app")))
                written << QStringLiteral(R"('{"tile-data"={"file-label"="%1";"bundle-identifier"="com.apple.%1";"file-data"={"_CFURLString"="%2";};};}')")
                               .arg(name, QStringLiteral("file:///Applications/") + name + u'/');
            else
                written << tile(name, name);
        }
        const ShellResult result = F::run(QStringLiteral("defaults write com.apple.dock persistent-apps -array ")
            + written.join(u' ') + QStringLiteral("; killall Dock"));
        // At most one line of the output starts with "killall:", and none when the row expects no
        // message.
        QCOMPARE(result.output.count(QStringLiteral("killall:")), line.isEmpty() ? 0 : 1);
        // contains() with an empty string is true, so rows with no line pass this check.
        QVERIFY2(result.output.contains(line), qPrintable(result.output));
        QCOMPARE(F::plank("dock-items"), items);
        // Strips "['" and "']" from the expected text and splits on "', '": "['a.dockitem',
        // 'b.dockitem']" gives a.dockitem and b.dockitem, sorted to match plankItems().
        QStringList files = items.mid(2, items.size() - 4).split(QStringLiteral("', '"));
        files.sort();
        QCOMPARE(plankItems(), files);
    }

    // A sync killed between its steps leaves hidden files only: the next one
    // shows a new item the list names, puts back one it did not retire yet,
    // and removes the rest. An item file outside the list joins it.
    void leftoversOfAKilledSyncAreFinished()
    {
        F::pinInPlank({ QStringLiteral("a.desktop"), QStringLiteral("c.desktop") });
        const QString folder = F::launchers() + u'/';
        // c now exists only as a hidden new file, like one a sync created but did not show yet.
        QVERIFY(QFile::rename(folder + QStringLiteral("c.dockitem"), folder + QStringLiteral(".vantrel-new-c.dockitem")));
        // a exists only as a hidden old file, like one a sync meant to retire but had not removed.
        QVERIFY(QFile::rename(folder + QStringLiteral("a.dockitem"), folder + QStringLiteral(".vantrel-old-a.dockitem")));
        // A hidden new b is not named in the list, so it is among the files to be removed.
        QVERIFY(QFile::copy(folder + QStringLiteral(".vantrel-new-c.dockitem"), folder + QStringLiteral(".vantrel-new-b.dockitem")));
        // A visible b.dockitem that dock-items does not name.
        QFile stray(folder + QStringLiteral("b.dockitem"));
        QVERIFY(stray.open(QIODevice::WriteOnly));
        stray.write("[PlankDockItemPreferences]\nLauncher=" + F::entryUrl(QStringLiteral("b.desktop")).toUtf8() + '\n');
        stray.close();

        // The read finishes the interrupted sync before it reports the list.
        const QString tiles = read(QStringLiteral("persistent-apps"));
        // Hidden files are included, so this proves no leftover dot files remain.
        QCOMPARE(QDir(F::launchers()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
            (QStringList { QStringLiteral("a.dockitem"), QStringLiteral("b.dockitem"), QStringLiteral("c.dockitem") }));
        // a and c keep the list's order, and the file outside the list joins at the end.
        QVERIFY2(tiles.indexOf(QStringLiteral("Alpha")) < tiles.indexOf(QStringLiteral("Gamma"))
                && tiles.indexOf(QStringLiteral("Gamma")) < tiles.indexOf(QStringLiteral("Beta")),
            qPrintable(tiles));
        F::run(QStringLiteral("defaults write com.apple.dock persistent-apps -array ") + tile(QStringLiteral("c.desktop"), QStringLiteral("Gamma"))
            + u' ' + tile(QStringLiteral("b.desktop"), QStringLiteral("Beta")) + QStringLiteral("; killall Dock"));
        // Written as [c, b], so a is unpinned.
        QCOMPARE(F::plank("dock-items"), QStringLiteral("['c.dockitem', 'b.dockitem']"));
        QCOMPARE(plankItems(), (QStringList { QStringLiteral("b.dockitem"), QStringLiteral("c.dockitem") }));
    }

    // While Plank runs, its items change through its bus interface and Plank
    // writes its files; an order it cannot be told is said in one line, and
    // the next read takes Plank's.
    void aRunningPlankIsToldThroughItsBus()
    {
        F::pinInPlank({ QStringLiteral("a.desktop") });
        FakePlankItems plank;
        plank.setLaunchers({ F::entryUrl(QStringLiteral("a.desktop")) });
        // Answers from a thread of its own: the test waits on the tools that ask.
        QThread thread;
        // Exported slots then run on this thread, which is why the list is guarded by a mutex.
        plank.moveToThread(&thread);
        thread.start();
        // Opens a connection of its own on the test's private bus, on which the object is
        // registered.
        QDBusConnection bus = m_fixture.bus().connect(QStringLiteral("plank"));
        QVERIFY(bus.registerObject(QStringLiteral("/net/launchpad/plank/dock1"), &plank, QDBusConnection::ExportAllSlots));
        // Owning this name on the session's bus is what makes Plank count as running;
        // restartAppliesToDashToDock runs a plank process without it.
        QVERIFY(bus.registerService(QStringLiteral("net.launchpad.plank")));
        // Declared after the object and the thread, so it runs first: the name and object are
        // unregistered and the thread is stopped before either is destroyed.
        const auto stop = qScopeGuard([&] {
            bus.unregisterService(QStringLiteral("net.launchpad.plank"));
            bus.unregisterObject(QStringLiteral("/net/launchpad/plank/dock1"));
            thread.quit();
            thread.wait();
        });
        // The baseline read that later writes of the list need.
        read(QStringLiteral("persistent-apps"));

        const ShellResult pin = F::run(QStringLiteral("defaults write com.apple.dock persistent-apps -array-add ")
            + tile(QStringLiteral("b.desktop"), QStringLiteral("Beta")) + QStringLiteral("; killall Dock"));
        // Adding through the bus is reported as nothing wrong.
        QCOMPARE(pin.output, QString());
        QCOMPARE(plank.launchers(), (QStringList { F::entryUrl(QStringLiteral("a.desktop")), F::entryUrl(QStringLiteral("b.desktop")) }));
        // While Plank runs, the tool leaves the item files to it and writes none of its own.
        QCOMPARE(plankItems(), QStringList { QStringLiteral("a.dockitem") });

        const ShellResult reorder = F::run(QStringLiteral("defaults write com.apple.dock persistent-apps -array ")
            + tile(QStringLiteral("b.desktop"), QStringLiteral("Beta")) + u' ' + tile(QStringLiteral("a.desktop"), QStringLiteral("Alpha"))
            + QStringLiteral("; killall Dock"));
        // Add and Remove cannot reorder, so the refused order is reported in exactly one line.
        QCOMPARE(reorder.output.count(QStringLiteral("killall:")), 1);
        QVERIFY2(reorder.output.contains(QStringLiteral("Plank keeps its own order")), qPrintable(reorder.output));
        const QString tiles = read(QStringLiteral("persistent-apps"));
        // The next read takes Plank's order, a before b, and not the requested one.
        QVERIFY2(tiles.indexOf(QStringLiteral("Alpha")) < tiles.indexOf(QStringLiteral("Beta")), qPrintable(tiles));

        // Dropping a goes through Remove, and a's item file stays on disk.
        F::run(QStringLiteral("defaults write com.apple.dock persistent-apps -array ")
            + tile(QStringLiteral("b.desktop"), QStringLiteral("Beta")) + QStringLiteral("; killall Dock"));
        QCOMPARE(plank.launchers(), QStringList { F::entryUrl(QStringLiteral("b.desktop")) });
        QCOMPARE(plankItems(), QStringList { QStringLiteral("a.dockitem") });
    }

    // Deleting autohide-delay asks for the usual delay: a Plank that waits
    // keeps its own wait, one that shows at once gets half a second.
    void aDeletedDelayIsTheUsualDelay_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // A wait of its own is kept; no wait (0) and the Dock-less 1000000 both become 500.
        QTest::newRow("a wait of its own") << "300" << "300";
        QTest::newRow("no wait") << "0" << "500";
        QTest::newRow("Dock-less") << "1000000" << "500";
    }

    void aDeletedDelayIsTheUsualDelay()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QDir().mkpath(F::config() + QStringLiteral("/plank"));
        F::setPlank("unhide-delay", before);
        // Reads first, so the delay that is deleted has been recorded.
        read(QStringLiteral("autohide-delay"));
        // The domain is spelled with a capital D here, and the expectation below relies on this
        // delete still reaching Plank's delay.
        F::run(QStringLiteral("defaults delete com.apple.Dock autohide-delay; killall Dock"));
        QCOMPARE(F::plank("unhide-delay"), after);
    }

    // Plank's own ways of hiding behind windows stay through restarts that
    // leave auto-hide alone; switching auto-hide off ends them.
    void autohideOffEndsPlanksOwnHiding_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("intelligent") << "'intelligent'";
        QTest::newRow("dodging windows") << "'window-dodge'";
    }

    void autohideOffEndsPlanksOwnHiding()
    {
        QFETCH(QString, mode);
        QDir().mkpath(F::config() + QStringLiteral("/plank"));
        F::setPlank("hide-mode", QStringLiteral("'none'"));
        // hide-mode 'none' reads as autohide "0".
        QCOMPARE(read(QStringLiteral("autohide")), QStringLiteral("0"));
        F::setPlank("hide-mode", mode);
        // Records the new hide mode, which the domain cannot express, before the restart.
        read(QStringLiteral("tilesize"));
        F::run(QStringLiteral("defaults write com.apple.dock tilesize -float 50; killall Dock"));
        // A restart that writes only tilesize leaves Plank's own hiding mode in place.
        QCOMPARE(F::plank("hide-mode"), mode);
        // The domain already said 0, yet writing autohide false explicitly still ends Plank's own
        // hiding.
        F::run(QStringLiteral("defaults write com.apple.dock autohide -bool false; killall Dock"));
        QCOMPARE(F::plank("hide-mode"), QStringLiteral("'none'"));
        QCOMPARE(read(QStringLiteral("autohide")), QStringLiteral("0"));
    }

    // Dash to Dock takes the icon sizes its installed preferences offer (16
    // to 128 where they cannot be read) and no animation time below none.
    void dashToDockTakesWhatItsPreferencesOffer_data()
    {
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("writes");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        // With no Settings.ui the range falls back to 16 to 128; "20 100" gives the slider's lower
        // and upper bounds.
        QTest::newRow("a size below Debian's") << QString() << "tilesize -float 10" << "dash-max-icon-size" << "16";
        QTest::newRow("a size above Debian's") << QString() << "tilesize -float 512" << "dash-max-icon-size" << "128";
        QTest::newRow("a size below the installed slider's")
            << "20 100" << "tilesize -float 10" << "dash-max-icon-size" << "20";
        QTest::newRow("a size above the installed slider's")
            << "20 100" << "tilesize -float 512" << "dash-max-icon-size" << "100";
        // A negative time is raised to 0.0, the lowest allowed.
        QTest::newRow("a negative animation time") << QString() << "autohide-time-modifier -float -1" << "animation-time" << "0.0";
    }

    void dashToDockTakesWhatItsPreferencesOffer()
    {
        QFETCH(QString, offered);
        QFETCH(QString, writes);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        // The extension's folder in the temporary data home; it is removed first so an earlier
        // row's Settings.ui cannot linger.
        const QString extension = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/gnome-shell/extensions/dash-to-dock@micxgx.gmail.com");
        QDir(extension).removeRecursively();
        if (!offered.isEmpty()) {
            QVERIFY(QDir().mkpath(extension));
            QFile ui(extension + QStringLiteral("/Settings.ui"));
            QVERIFY(ui.open(QIODevice::WriteOnly));
            // Writes the smallest UI file with the two adjustments; the first word of offered
            // becomes the icon size's lower bound, the second its upper.
            ui.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<interface>\n"
                                    "  <object class=\"GtkAdjustment\" id=\"animation_time_adjustment\">\n"
                                    "    <property name=\"upper\">1</property>\n  </object>\n"
                                    "  <object class=\"GtkAdjustment\" id=\"icon_size_adjustment\">\n"
                                    "    <property name=\"lower\">%1</property>\n    <property name=\"upper\">%2</property>\n"
                                    "    <property name=\"step-increment\">1</property>\n  </object>\n</interface>\n")
                         .arg(offered.section(u' ', 0, 0), offered.section(u' ', 1, 1))
                         .toUtf8());
        }
        // Removes the file after each row, even when a check fails.
        const auto removeExtension = qScopeGuard([&] { QDir(extension).removeRecursively(); });
        // Enabling the extension in org.gnome.shell is what the tool sees as the dock in use here.
        F::gsettings({ QStringLiteral("set"), QStringLiteral("org.gnome.shell"), QStringLiteral("enabled-extensions"),
            QStringLiteral("['dash-to-dock@micxgx.gmail.com']") });
        // Reads once before writing, as the other tests do.
        read(QStringLiteral("tilesize"));
        F::run(QStringLiteral("defaults write com.apple.dock ") + writes + QStringLiteral("; killall Dock"));
        QCOMPARE(F::dash(qPrintable(key)), stored);
    }

    // init() cleared the record, so no read of the list exists: the write is refused with a line
    // saying so, and Plank keeps a.
    void aListNeverReadIsNeverWritten()
    {
        F::pinInPlank({ QStringLiteral("a.desktop") });
        const ShellResult result = F::run(QStringLiteral("defaults write com.apple.dock persistent-apps -array ")
            + tile(QStringLiteral("c.desktop"), QStringLiteral("Gamma")) + QStringLiteral("; killall Dock"));
        QVERIFY2(result.output.contains(QStringLiteral("never read")), qPrintable(result.output));
        QCOMPARE(F::plank("dock-items"), QStringLiteral("['a.dockitem']"));
        QCOMPARE(plankItems(), QStringList { QStringLiteral("a.dockitem") });
    }

    // Item files are named from the installed entry, inside Plank's folder whatever the tile's id says.
    void newItemFilesStayInPlanksFolder()
    {
        // Creates the launchers folder with an empty dock-items.
        F::pinInPlank({});
        read(QStringLiteral("persistent-apps"));
        // Three parent steps from the launchers folder (launchers, dock1, plank) would lead into
        // the config folder, which the check below looks at.
        const QString id = QStringLiteral("../../../escaped.desktop");
        const QString url = F::entryUrl(QStringLiteral("a.desktop"));
        const ShellResult result = F::run(QStringLiteral(
            R"(defaults write com.apple.dock persistent-apps -array '{"tile-type"="file-tile";"tile-data"={"file-label"="A";"bundle-identifier"="%1";"file-data"={"_CFURLString"="%2";};};}'; killall Dock)")
                                              .arg(id, url));
        QCOMPARE(result.exitStatus, 0);
        // The file is named after the entry that the tile's URL points at, a.desktop, not after
        // the id.
        QCOMPARE(plankItems(), QStringList { QStringLiteral("a.dockitem") });
        QVERIFY(!QFile::exists(F::config() + QStringLiteral("/escaped.dockitem")));
        QCOMPARE(F::plank("dock-items"), QStringLiteral("['a.dockitem']"));
    }

    // "Add All Pinned Apps from Native Dock" takes Plank's pinned apps, in its order.
    void importTakesPlanksPinnedApps()
    {
        // Plank's order is c then a, and the import has to keep it.
        F::pinInPlank({ QStringLiteral("c.desktop"), QStringLiteral("a.desktop") });
        TemporaryDefaults defaults;
        FakeWorkspace workspace;
        AppIconCache icons { workspace };
        QTemporaryDir folder;
        // The manager keeps its data in a temporary folder and in TemporaryDefaults, so nothing
        // outside the test is touched.
        IncludedAppsManager included { defaults, workspace, icons, folder.path() };
        importPinnedAppsFromNativeDock(included, *ShellRunner::createDesktop());
        QStringList apps;
        // Joins name, bundle identifier and file path with '|' so that one comparison checks all
        // three, in order.
        for (const MyIncludedApps &app : included.includedApps())
            apps << app.name + u'|' + app.bundleIdentifier + u'|' + app.filePath;
        QCOMPARE(apps, (QStringList { QStringLiteral("Gamma|c.desktop|") + F::applications() + QStringLiteral("/c.desktop"),
                           QStringLiteral("Alpha|a.desktop|") + F::applications() + QStringLiteral("/a.desktop") }));
    }

    // The same keys against Dash to Dock's installed schema, enabled in GNOME
    // Shell, while a Plank of this user runs in another session: a program
    // named plank that owns no name on this session's bus.
    void restartAppliesToDashToDock()
    {
        QTemporaryDir elsewhere;
        // A copy of sleep named plank looks like a running Plank by name, though it owns no name
        // on this bus.
        QVERIFY(QFile::copy(QStandardPaths::findExecutable(QStringLiteral("sleep")), elsewhere.filePath(QStringLiteral("plank"))));
        QProcess otherPlank;
        otherPlank.start(elsewhere.filePath(QStringLiteral("plank")), { QStringLiteral("600") });
        QVERIFY(otherPlank.waitForStarted(20000));
        // Kills the process and waits for it, so it cannot outlive the test.
        const auto stopOtherPlank = qScopeGuard([&otherPlank] {
            otherPlank.kill();
            otherPlank.waitForFinished(20000);
        });
        F::gsettings({ QStringLiteral("set"), QStringLiteral("org.gnome.shell"), QStringLiteral("enabled-extensions"),
            QStringLiteral("['dash-to-dock@micxgx.gmail.com']") });
        // The favourites include an entry that is not installed.
        F::gsettings({ QStringLiteral("set"), QStringLiteral("org.gnome.shell"), QStringLiteral("favorite-apps"),
            QStringLiteral("['b.desktop', 'missing.desktop', 'a.desktop']") });
        // click-action has no counterpart in the domain, so it must still read 'launch'
        // afterwards.
        F::gsettings({ QStringLiteral("set"), F::dashSchema, QStringLiteral("click-action"), QStringLiteral("'launch'") });
        const QString tiles = read(QStringLiteral("persistent-apps"));
        // Beta comes before Alpha in the domain, following the favourites' order.
        QVERIFY2(tiles.indexOf(QStringLiteral("Beta")) < tiles.indexOf(QStringLiteral("Alpha")), qPrintable(tiles));

        const ShellResult apply = F::run(QStringLiteral(
            "defaults write com.apple.dock tilesize -float 512; defaults write com.apple.dock orientation -string left; "
            "defaults write com.apple.dock autohide -bool true; defaults write com.apple.dock autohide-delay -float 1000; "
            "defaults write com.apple.dock autohide-time-modifier -float 0.5; defaults write com.apple.dock static-only -bool true; "
            "defaults write com.apple.dock scroll-to-open -bool true; defaults write com.apple.dock magnification -bool true; "
            "defaults write com.apple.dock persistent-apps -array ") + tile(QStringLiteral("c.desktop"), QStringLiteral("Gamma"))
            + QStringLiteral("; killall Dock"));
        // Zero means every write and the restart succeeded.
        QCOMPARE(apply.exitStatus, 0);
        // Dash to Dock's settings offer sizes up to 128, though its schema sets no range.
        QCOMPARE(F::dash("dash-max-icon-size"), QStringLiteral("128"));
        // Dash to Dock stores positions in upper case.
        QCOMPARE(F::dash("dock-position"), QStringLiteral("'LEFT'"));
        QCOMPARE(F::dash("dock-fixed"), QStringLiteral("false"));
        QCOMPARE(F::dash("autohide"), QStringLiteral("true"));
        QCOMPARE(F::dash("manualhide"), QStringLiteral("true"));
        // Taken from autohide-time-modifier 0.5.
        QCOMPARE(F::dash("animation-time"), QStringLiteral("0.5"));
        // static-only true turns off the favourites.
        QCOMPARE(F::dash("show-favorites"), QStringLiteral("false"));
        // scroll-to-open true becomes 'cycle-windows'.
        QCOMPARE(F::dash("scroll-action"), QStringLiteral("'cycle-windows'"));
        QCOMPARE(F::dash("click-action"), QStringLiteral("'launch'"));
        // The list [c] replaces the installed a and b; missing.desktop is not installed here, so
        // it stays after c.
        QCOMPARE(F::gsettings({ QStringLiteral("get"), QStringLiteral("org.gnome.shell"), QStringLiteral("favorite-apps") }),
            QStringLiteral("['c.desktop', 'missing.desktop']"));
    }
};

VANTREL_TEST(DesktopDockSyncTest)
#include "DesktopDockSyncTest.moc"

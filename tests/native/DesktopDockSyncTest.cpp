#include "DesktopDockFixture.h"

#include "items/AppIconCache.h"
#include "items/IncludedAppsManager.h"
#include "items/NativeDockImport.h"
#include "support/FakeWorkspace.h"
#include "support/TemporaryDefaults.h"

#include <QScopeGuard>
#include <QTest>

#include "support/TestRegistry.h"

// The com.apple.dock domain kept in step with the desktop's dock by the stand-in
// `defaults` and `killall Dock`, run through zsh as the program runs them.
class DesktopDockSyncTest : public QObject {
    Q_OBJECT

    using F = DesktopDockFixture;
    DesktopDockFixture m_fixture;
    QByteArray m_dataDirs = qgetenv("XDG_DATA_DIRS");
    QByteArray m_busAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");

    static QString read(const QString &key)
    {
        return F::run(QStringLiteral("defaults read com.apple.dock ") + key).output.trimmed();
    }

    static QStringList plankItems()
    {
        return QDir(F::launchers()).entryList({ QStringLiteral("*.dockitem") }, QDir::Files, QDir::Name);
    }

    static QString tile(const QString &id, const QString &name)
    {
        return QStringLiteral(R"('{"tile-type"="file-tile";"tile-data"={"file-label"="%1";"bundle-identifier"="%2";)"
                              R"("file-data"={"_CFURLString"="%3";};};}')")
            .arg(name, id, F::entryUrl(id));
    }

private slots:
    void initTestCase()
    {
        const QString problem = m_fixture.setUp();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void cleanupTestCase()
    {
        qputenv("XDG_DATA_DIRS", m_dataDirs);
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_busAddress);
        qunsetenv("GSETTINGS_BACKEND");
    }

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
        QDir().mkpath(F::config() + QStringLiteral("/plank"));
        F::setPlank("theme", QStringLiteral("'Transparent'"));
        QCOMPARE(read(QStringLiteral("tilesize")), QStringLiteral("48"));
        const ShellResult apply = F::run(QStringLiteral(
            "defaults write com.apple.dock tilesize -float 64; defaults write com.apple.dock orientation -string left; "
            "defaults write com.apple.dock autohide -bool true; defaults write com.apple.dock show-recents -bool false; "
            "defaults write com.apple.dock magnification -bool true; defaults write com.apple.dock largesize -float 96; "
            "killall Dock"));
        QCOMPARE(apply.exitStatus, 0);
        QCOMPARE(F::plank("icon-size"), QStringLiteral("64"));
        QCOMPARE(F::plank("position"), QStringLiteral("'left'"));
        QCOMPARE(F::plank("hide-mode"), QStringLiteral("'auto'"));
        QCOMPARE(F::plank("zoom-enabled"), QStringLiteral("true"));
        QCOMPARE(F::plank("zoom-percent"), QStringLiteral("150"));
        QCOMPARE(F::plank("theme"), QStringLiteral("'Transparent'"));
        QCOMPARE(F::plank("unhide-delay"), QStringLiteral("0"));
        QCOMPARE(read(QStringLiteral("show-recents")), QStringLiteral("0"));
        QVERIFY(QFile::exists(QDir::homePath() + QStringLiteral("/Library/Logs/DockRestarts.log")));
    }

    void valuesAreClampedToTheSchema_data()
    {
        QTest::addColumn<QString>("writes");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::newRow("size above the range") << "tilesize -float 512" << "icon-size" << "128";
        QTest::newRow("Dock-less size") << "tilesize -float 1" << "icon-size" << "24";
        QTest::newRow("magnified past 200 %")
            << "tilesize -float 32; defaults write com.apple.dock largesize -float 128" << "zoom-percent" << "200";
    }

    void valuesAreClampedToTheSchema()
    {
        QFETCH(QString, writes);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QDir().mkpath(F::config() + QStringLiteral("/plank"));
        F::run(QStringLiteral("defaults write com.apple.dock ") + writes + QStringLiteral("; killall Dock"));
        QCOMPARE(F::plank(qPrintable(key)), stored);
    }

    // Plank's own changes show at the next read; a change made in the domain
    // and not yet applied is kept meanwhile.
    void readsTakeTheDockAsItIs()
    {
        QDir().mkpath(F::config() + QStringLiteral("/plank"));
        QCOMPARE(read(QStringLiteral("orientation")), QStringLiteral("bottom"));
        F::setPlank("icon-size", QStringLiteral("40"));
        QCOMPARE(read(QStringLiteral("tilesize")), QStringLiteral("40"));
        F::run(QStringLiteral("defaults write com.apple.dock tilesize -float 60"));
        F::setPlank("position", QStringLiteral("'right'"));
        QCOMPARE(read(QStringLiteral("orientation")), QStringLiteral("right"));
        QCOMPARE(read(QStringLiteral("tilesize")), QStringLiteral("60"));
        // Dock-less mode keeps its size of 1, which Plank holds as 24.
        F::run(QStringLiteral("defaults write com.apple.dock tilesize -float 1; killall Dock"));
        F::setPlank("position", QStringLiteral("'left'"));
        QCOMPARE(read(QStringLiteral("orientation")), QStringLiteral("left"));
        QCOMPARE(read(QStringLiteral("tilesize")), QStringLiteral("1"));
    }

    void pinnedAppsFollowPlank()
    {
        F::pinInPlank({ QStringLiteral("b.desktop"), QStringLiteral("a.desktop") });
        const QString tiles = read(QStringLiteral("persistent-apps"));
        QVERIFY2(tiles.indexOf(QStringLiteral("Beta")) < tiles.indexOf(QStringLiteral("Alpha")), qPrintable(tiles));
        QVERIFY2(tiles.contains(QStringLiteral("\"bundle-identifier\" = \"b.desktop\"")), qPrintable(tiles));
        QVERIFY2(tiles.contains(F::entryUrl(QStringLiteral("a.desktop"))), qPrintable(tiles));

        // A spacer is the domain's only: Plank's list stays.
        F::run(QStringLiteral(R"(defaults write com.apple.dock persistent-apps -array-add '{"tile-type"="spacer-tile";}'; killall Dock)"));
        QCOMPARE(F::plank("dock-items"), QStringLiteral("['b.dockitem', 'a.dockitem']"));

        // An app added in the domain gets its own item file, after the others.
        F::run(QStringLiteral("defaults write com.apple.dock persistent-apps -array-add ") + tile(QStringLiteral("c.desktop"), QStringLiteral("Gamma"))
            + QStringLiteral("; killall Dock"));
        QCOMPARE(F::plank("dock-items"), QStringLiteral("['b.dockitem', 'a.dockitem', 'c.dockitem']"));
        QVERIFY(read(QStringLiteral("persistent-apps")).contains(QStringLiteral("spacer-tile")));

        // "Remove all apps" empties the dock.
        F::run(QStringLiteral("defaults write com.apple.dock persistent-apps -array; killall Dock"));
        QCOMPARE(F::plank("dock-items"), QStringLiteral("@as []"));
        QCOMPARE(plankItems(), QStringList());
    }

    // What changed in the dock since the last read is not overwritten by a
    // restart that changed something else, nor by a list it never held.
    void restartsLeaveUnchangedPinnedItemsAlone()
    {
        F::pinInPlank({ QStringLiteral("a.desktop"), QStringLiteral("b.desktop") });
        read(QStringLiteral("persistent-apps"));
        F::pinInPlank({ QStringLiteral("b.desktop"), QStringLiteral("a.desktop") });
        F::run(QStringLiteral("defaults write com.apple.dock tilesize -float 50; killall Dock"));
        QCOMPARE(F::plank("icon-size"), QStringLiteral("50"));
        QCOMPARE(F::plank("dock-items"), QStringLiteral("['b.dockitem', 'a.dockitem']"));

        // The domain's list was made from [a, b]: Plank holds [b, a] now.
        const ShellResult stale = F::run(QStringLiteral("defaults write com.apple.dock persistent-apps -array-add ")
            + tile(QStringLiteral("c.desktop"), QStringLiteral("Gamma")) + QStringLiteral("; killall Dock"));
        QVERIFY2(stale.output.contains(QStringLiteral("changed since they were read")), qPrintable(stale.output));
        QCOMPARE(F::plank("dock-items"), QStringLiteral("['b.dockitem', 'a.dockitem']"));
    }

    void aListNeverReadIsNeverWritten()
    {
        F::pinInPlank({ QStringLiteral("a.desktop") });
        const ShellResult result = F::run(QStringLiteral("defaults write com.apple.dock persistent-apps -array ")
            + tile(QStringLiteral("c.desktop"), QStringLiteral("Gamma")) + QStringLiteral("; killall Dock"));
        QVERIFY2(result.output.contains(QStringLiteral("never read")), qPrintable(result.output));
        QCOMPARE(F::plank("dock-items"), QStringLiteral("['a.dockitem']"));
        QCOMPARE(plankItems(), QStringList { QStringLiteral("a.dockitem") });
    }

    // Item files are named from the desktop-file id, inside Plank's folder whatever the id says.
    void newItemFilesStayInPlanksFolder()
    {
        F::pinInPlank({});
        read(QStringLiteral("persistent-apps"));
        const QString id = QStringLiteral("../../../escaped.desktop");
        const QString url = F::entryUrl(QStringLiteral("a.desktop"));
        const ShellResult result = F::run(QStringLiteral(
            R"(defaults write com.apple.dock persistent-apps -array '{"tile-type"="file-tile";"tile-data"={"file-label"="A";"bundle-identifier"="%1";"file-data"={"_CFURLString"="%2";};};}'; killall Dock)")
                                              .arg(id, url));
        QCOMPARE(result.exitStatus, 0);
        QCOMPARE(plankItems(), QStringList { QStringLiteral("_.._.._escaped.dockitem") });
        QVERIFY(!QFile::exists(F::config() + QStringLiteral("/escaped.dockitem")));
        QCOMPARE(F::plank("dock-items"), QStringLiteral("['_.._.._escaped.dockitem']"));
    }

    // "Add All Pinned Apps from Native Dock" takes Plank's pinned apps, in its order.
    void importTakesPlanksPinnedApps()
    {
        F::pinInPlank({ QStringLiteral("c.desktop"), QStringLiteral("a.desktop") });
        TemporaryDefaults defaults;
        FakeWorkspace workspace;
        AppIconCache icons { workspace };
        QTemporaryDir folder;
        IncludedAppsManager included { defaults, workspace, icons, folder.path() };
        importPinnedAppsFromNativeDock(included);
        QStringList apps;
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
        QVERIFY(QFile::copy(QStandardPaths::findExecutable(QStringLiteral("sleep")), elsewhere.filePath(QStringLiteral("plank"))));
        QProcess otherPlank;
        otherPlank.start(elsewhere.filePath(QStringLiteral("plank")), { QStringLiteral("600") });
        QVERIFY(otherPlank.waitForStarted(20000));
        const auto stopOtherPlank = qScopeGuard([&otherPlank] {
            otherPlank.kill();
            otherPlank.waitForFinished(20000);
        });
        F::gsettings({ QStringLiteral("set"), QStringLiteral("org.gnome.shell"), QStringLiteral("enabled-extensions"),
            QStringLiteral("['dash-to-dock@micxgx.gmail.com']") });
        F::gsettings({ QStringLiteral("set"), QStringLiteral("org.gnome.shell"), QStringLiteral("favorite-apps"),
            QStringLiteral("['b.desktop', 'missing.desktop', 'a.desktop']") });
        F::gsettings({ QStringLiteral("set"), F::dashSchema, QStringLiteral("click-action"), QStringLiteral("'launch'") });
        const QString tiles = read(QStringLiteral("persistent-apps"));
        QVERIFY2(tiles.indexOf(QStringLiteral("Beta")) < tiles.indexOf(QStringLiteral("Alpha")), qPrintable(tiles));

        const ShellResult apply = F::run(QStringLiteral(
            "defaults write com.apple.dock tilesize -float 512; defaults write com.apple.dock orientation -string left; "
            "defaults write com.apple.dock autohide -bool true; defaults write com.apple.dock autohide-delay -float 1000; "
            "defaults write com.apple.dock autohide-time-modifier -float 0.5; defaults write com.apple.dock static-only -bool true; "
            "defaults write com.apple.dock scroll-to-open -bool true; defaults write com.apple.dock magnification -bool true; "
            "defaults write com.apple.dock persistent-apps -array ") + tile(QStringLiteral("c.desktop"), QStringLiteral("Gamma"))
            + QStringLiteral("; killall Dock"));
        QCOMPARE(apply.exitStatus, 0);
        QCOMPARE(F::dash("dash-max-icon-size"), QStringLiteral("512"));
        QCOMPARE(F::dash("dock-position"), QStringLiteral("'LEFT'"));
        QCOMPARE(F::dash("dock-fixed"), QStringLiteral("false"));
        QCOMPARE(F::dash("autohide"), QStringLiteral("true"));
        QCOMPARE(F::dash("manualhide"), QStringLiteral("true"));
        QCOMPARE(F::dash("animation-time"), QStringLiteral("0.5"));
        QCOMPARE(F::dash("show-favorites"), QStringLiteral("false"));
        QCOMPARE(F::dash("scroll-action"), QStringLiteral("'cycle-windows'"));
        QCOMPARE(F::dash("click-action"), QStringLiteral("'launch'"));
        QCOMPARE(F::gsettings({ QStringLiteral("get"), QStringLiteral("org.gnome.shell"), QStringLiteral("favorite-apps") }),
            QStringLiteral("['c.desktop', 'missing.desktop']"));
    }
};

VANTREL_TEST(DesktopDockSyncTest)
#include "DesktopDockSyncTest.moc"

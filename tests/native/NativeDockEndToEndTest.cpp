/*
 * Runs the Dock model and the tile tasks through the desktop ShellRunner and checks the results in
 * the home directory. One result is the Dock preference property list; the other is a log whose
 * line breaks are counted as Dock restarts. init deletes both before each test, so every test
 * starts with no stored keys and zero restarts. The cases cover a full apply and reload, Dock-less
 * mode across a reload, a preset followed by reset, and adding spacers then removing all apps.
 */
#include "native/DockLessMode.h"
#include "native/DockSettings.h"
#include "native/DockTileTasks.h"
#include "platform/propertylist/PropertyList.h"
#include "platform/system/ShellRunner.h"
#include "support/BackgroundWork.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTest>

// The model and tools against the real zsh and the stand-in defaults and killall.
class NativeDockEndToEndTest : public QObject {
    Q_OBJECT

    // The desktop's shell, as the program runs the tools with.
    const std::unique_ptr<ShellRunner> m_shell = ShellRunner::createDesktop();

    static QString home(const QString &path) { return QDir::homePath() + u'/' + path; }

    static QVariantMap stored()
    {
        // A missing or unreadable file yields an empty map through value_or(QVariant()).toMap().
        return PropertyList::readFile(home(QStringLiteral("Library/Preferences/com.apple.dock.plist")))
            .value_or(QVariant())
            .toMap();
    }

    static int restarts()
    {
        QFile log(home(QStringLiteral("Library/Logs/DockRestarts.log")));
        // A missing log means no restart has happened yet, so 0.
        return log.open(QIODevice::ReadOnly) ? int(log.readAll().count('\n')) : 0;
    }

    static QStringList tileTypes()
    {
        QStringList types;
        for (const QVariant &tile : stored().value(QStringLiteral("persistent-apps")).toList())
            types.append(tile.toMap().value(QStringLiteral("tile-type")).toString());
        return types;
    }

private slots:
    void init()
    {
        QFile::remove(home(QStringLiteral("Library/Preferences/com.apple.dock.plist")));
        QFile::remove(home(QStringLiteral("Library/Logs/DockRestarts.log")));
    }

    void applyThenReadBack()
    {
        DockSettings written(*m_shell);
        DockTempSettings s;
        s.animationSpeed = 0.3;
        s.hideShowDelay = false;
        s.singleApp = true;
        s.activeAppsOnly = true;
        s.scrollGestures = true;
        s.indicateHiddenApps = true;
        s.indicateActiveApps = false;
        // The effect text mixes a quote, $(...), backticks and a line break. The absent ~/ran file
        // shows none of them ran, and the reload must return the exact text.
        s.minimizeEffect = QStringLiteral("it's $(touch ~/ran); `touch ~/ran`\nkillall Finder");
        s.minimizeToApp = true;
        s.magnification = true;
        s.magnificationSize = 100;
        s.dockSize = 42.5;
        s.dockPosition = QStringLiteral("left");
        s.showRecentApps = false;
        s.autoHideDock = true;
        s.launchpadRows = 6.7;
        s.launchpadColumns = 9;
        written.setTempSettings(s);
        written.applyDockSettings();
        finishBackgroundWork();

        QVERIFY(!QFile::exists(home(QStringLiteral("ran"))));
        QCOMPARE(restarts(), 1);
        const QVariantMap dock = stored();
        QCOMPARE(dock.value(QStringLiteral("tilesize")), QVariant(42.5));
        // launchpadRows 6.7 is stored as the integer 6, while tilesize keeps its fraction as 42.5.
        QCOMPARE(dock.value(QStringLiteral("springboard-rows")), QVariant(qint64(6)));
        // hideShowDelay false with Dock-less off writes the delay as 0.
        QCOMPARE(dock.value(QStringLiteral("autohide-delay")), QVariant(0.0));
        QCOMPARE(dock.value(QStringLiteral("show-recents")), QVariant(false));

        DockSettings read(*m_shell);
        read.loadDockSettings();
        const DockTempSettings &r = read.tempSettings();
        QCOMPARE(r.animationSpeed, 0.3);
        QVERIFY(!r.hideShowDelay);
        QVERIFY(!r.disableDock);
        QVERIFY(r.singleApp && r.activeAppsOnly && r.scrollGestures && r.indicateHiddenApps);
        QVERIFY(!r.indicateActiveApps);
        QCOMPARE(r.minimizeEffect, s.minimizeEffect);
        QVERIFY(r.minimizeToApp && r.magnification && r.autoHideDock);
        QVERIFY(!r.showRecentApps);
        QCOMPARE(r.magnificationSize, 100.0);
        QCOMPARE(r.dockSize, 42.5);
        QCOMPARE(r.dockPosition, QStringLiteral("left"));
        QCOMPARE(r.launchpadRows, 6.0);
        QCOMPARE(r.launchpadColumns, 9.0);
    }

    void dockLessModeSurvivesAReload()
    {
        DockSettings settings(*m_shell);
        // With the custom dock at the right, Dock-less stores a delay of 1000 and moves the native
        // Dock left. A fresh DockSettings reading that back reports the mode on.
        settings.setTempSettings(withDockLessMode(settings.tempSettings(), true, DockPosition(DockPosition::Place::Right)));
        settings.applyDockSettings();
        finishBackgroundWork();
        QCOMPARE(stored().value(QStringLiteral("autohide-delay")), QVariant(1000.0));

        DockSettings read(*m_shell);
        read.loadDockSettings();
        QVERIFY(read.tempSettings().disableDock);
        QVERIFY(showsDockLessMode(read.tempSettings()));
        QCOMPARE(read.tempSettings().dockPosition, QStringLiteral("left"));
    }

    void resetLeavesNoEditedKey()
    {
        DockSettings settings(*m_shell);
        settings.applyLeftAlignedProductivityPreset();
        finishBackgroundWork();
        QCOMPARE(stored().value(QStringLiteral("orientation")), QVariant(QStringLiteral("left")));
        settings.resetNativeDockToDefaults();
        finishBackgroundWork();
        QCOMPARE(stored(), QVariantMap());
        // The preset and the two reset commands give three restarts in all, and afterwards the
        // property list holds no keys.
        QCOMPARE(restarts(), 3);
        QCOMPARE(settings.tempSettings().dockPosition, QStringLiteral("bottom"));
    }

    void spacersThenRemoval()
    {
        ShellRunner &runner = *m_shell;
        // The file tile is written directly without a restart, so only the three spacer additions
        // below each add one restart.
        runner.runShellCommand(QStringLiteral("defaults write com.apple.dock persistent-apps -array-add "
                                              "'{\"tile-data\"={\"file-label\"=Safari;};\"tile-type\"=\"file-tile\";}'"),
                               std::chrono::seconds(10));
        addDockSpacer(runner);
        addSmallDockSpacer(runner);
        addDockSpacer(runner);
        QCOMPARE(tileTypes(), (QStringList{QStringLiteral("file-tile"), QStringLiteral("spacer-tile"),
                                           QStringLiteral("small-spacer-tile"), QStringLiteral("spacer-tile")}));
        QCOMPARE(restarts(), 3);

        // Removal leaves persistent-apps present but empty and adds exactly one restart, since the
        // first read-back already succeeds.
        removeAllDockApps(runner);
        QVERIFY(stored().contains(QStringLiteral("persistent-apps")));
        QCOMPARE(tileTypes(), QStringList());
        QCOMPARE(restarts(), 4);
    }
};

VANTREL_TEST(NativeDockEndToEndTest)
#include "NativeDockEndToEndTest.moc"

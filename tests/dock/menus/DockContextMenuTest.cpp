/*
 * Tests the dock's application context menu and its background and trash menus, which are built as
 * lists of DockMenuEntry values whose actions the tests run directly. MenuFixture gives each test
 * fresh defaults, a fake workspace, the pinned and hidden app stores, and a calls list that
 * records callbacks. The helpers turn a built list into titles and run an entry by its title. The
 * tests check the fixed entry order and the titles that depend on state, how Keep in Dock and
 * Remove from Dock change the stores, that Hide and Quit look up the application only when chosen,
 * and that a built DockMenu keeps its separators.
 */
#include "dock/menus/DockBackgroundMenu.h"
#include "dock/menus/DockContextMenuContent.h"
#include "dock/menus/DockMenu.h"
#include "dock/menus/TrashContextMenu.h"
#include "items/AppIconCache.h"
#include "items/ExcludedAppsManager.h"
#include "items/IncludedAppsManager.h"
#include "items/QuickActions.h"
#include "items/SettingsKeys.h"
#include "support/FakeWorkspace.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Fresh stores and a workspace the menu acts on.
struct MenuFixture {
    TemporaryDefaults defaults;
    FakeWorkspace workspace;
    // Members are built in declaration order, so the workspace and home directory already exist
    // when the cache and the pinned-app store are built from them.
    AppIconCache cache{workspace};
    QTemporaryDir home;
    IncludedAppsManager included{defaults, workspace, cache, home.path()};
    ExcludedAppsManager excluded{defaults};
    // Each callback given to the menu appends a short text here, so a test can check which
    // services were reached and in what order.
    QStringList calls;

    // The AppInfo carries only the name. The lambdas capture this, so the returned content and its
    // entries must not outlive the fixture.
    DockContextMenuContent menuFor(const QString &name)
    {
        return DockContextMenuContent(
            AppInfo{name, {}, {}, {}},
            {included, excluded, workspace, [this](const QString &app) { calls << QStringLiteral("reveal ") + app; },
             [this](const AppInfo &app) {
                 // The app is captured by value, so the entry's action names the app the menu was
                 // built for, as in "new window Files".
                 return DockMenuEntries{DockMenuEntry::button(QStringLiteral("New Window"),
                                                              [this, app] { calls << QStringLiteral("new window ") + app.name; })};
             },
             [this] { calls << QStringLiteral("open window"); }});
    }
};

// Separators become "---", so a whole menu can be compared against one string list.
QStringList titles(const DockMenuEntries &entries)
{
    QStringList result;
    for (const DockMenuEntry &entry : entries)
        result << (entry.isSeparator() ? QStringLiteral("---") : entry.title);
    return result;
}

// Returns the first entry whose title matches exactly. If none matches, qFatal aborts the run
// instead of returning a reference. The reference points into entries, so that list must outlive
// its use.
const DockMenuEntry &entryTitled(const DockMenuEntries &entries, const QString &title)
{
    for (const DockMenuEntry &entry : entries) {
        if (entry.title == title)
            return entry;
    }
    qFatal("no entry %s", qPrintable(title));
}

// Runs the action of the first entry with the title; the next menu must be built again to see the
// resulting state.
void choose(const DockMenuEntries &entries, const QString &title)
{
    entryTitled(entries, title).action();
}

QStringList names(const QList<MyIncludedApps> &apps)
{
    QStringList result;
    for (const MyIncludedApps &app : apps)
        result << app.name;
    return result;
}

} // namespace

class DockContextMenuTest : public QObject {
    Q_OBJECT
private slots:
    // The running column uses 0 for not running, 1 for running and 2 for running but hidden; the
    // third column is the title expected in the hide slot.
    void applicationMenuOrderAndStateTitles_data()
    {
        QTest::addColumn<bool>("pinned");
        QTest::addColumn<int>("running"); // 0 not running, 1 running, 2 hidden
        QTest::addColumn<QString>("hideTitle");

        QTest::newRow("pinned, not running") << true << 0 << "Hide";
        QTest::newRow("running, not pinned") << false << 1 << "Hide";
        QTest::newRow("hidden") << false << 2 << "Unhide";
    }

    // All 12 titles appear in the same order in every row. Only the hide title and the checkmark
    // vary; for example, the "pinned, not running" row still lists Hide and Quit.
    void applicationMenuOrderAndStateTitles()
    {
        QFETCH(bool, pinned);
        QFETCH(int, running);
        QFETCH(QString, hideTitle);

        MenuFixture f;
        if (pinned)
            f.included.addIncludedApp(QStringLiteral("Mail"), QStringLiteral("org.mail"), QStringLiteral("/m"));
        if (running) {
            RunningApplication mail = FakeWorkspace::app(QStringLiteral("Mail"), QStringLiteral("org.mail"));
            // Only row "hidden" (2) marks the running app hidden, which must turn the title into
            // Unhide.
            mail.hidden = running == 2;
            f.workspace.apps << mail;
        }
        const DockMenuEntries entries = f.menuFor(QStringLiteral("Mail")).entries();
        QCOMPARE(titles(entries),
                 (QStringList{"---", "Remove from Dock", "Keep in Dock", "---", "Reveal in Finder", "---", hideTitle,
                              "Quit", "---", "New Window", "---", "Vantrel Preferences..."}));
        // The Keep in Dock entry carries the "checkmark" symbol only when the app is pinned, and
        // an empty string otherwise.
        QCOMPARE(entryTitled(entries, QStringLiteral("Keep in Dock")).symbol,
                 pinned ? QStringLiteral("checkmark") : QString());
    }

    // Keep in Dock on an unpinned running app pins it with the bundle id and file path of the
    // running application. Choosing it again unpins it, and neither choice touches the hidden
    // list.
    void keepInDockTogglesOnlyThePinnedList()
    {
        MenuFixture f;
        f.workspace.apps << FakeWorkspace::app(QStringLiteral("Notes"), QStringLiteral("org.notes"),
                                               QStringLiteral("/apps/notes.desktop"));
        choose(f.menuFor(QStringLiteral("Notes")).entries(), QStringLiteral("Keep in Dock"));
        QCOMPARE(f.included.includedApps().size(), 1);
        QCOMPARE(f.included.includedApps().first().bundleIdentifier, QStringLiteral("org.notes"));
        QCOMPARE(f.included.includedApps().first().filePath, QStringLiteral("/apps/notes.desktop"));
        // A second manager over the same defaults sees the entry, so pinning is written to
        // defaults and not just held in memory.
        QCOMPARE(IncludedAppsManager(f.defaults, f.workspace, f.cache, f.home.path()).includedApps().size(), 1);

        // The menu is built again because an entry's symbol reflects the state at build time.
        const DockMenuEntries again = f.menuFor(QStringLiteral("Notes")).entries();
        QCOMPARE(entryTitled(again, QStringLiteral("Keep in Dock")).symbol, QStringLiteral("checkmark"));
        choose(again, QStringLiteral("Keep in Dock"));
        QVERIFY(f.included.includedApps().isEmpty());
        QVERIFY(f.excluded.excludedApps().isEmpty());
    }

    // Names match exactly, so "Mail " never matches "Mail". The first choice unpins only the first
    // "Mail" (b), leaving "Mail " and c, so c is at index 1 and the checkmark stays. The second
    // choice removes c, leaving only "Mail ", and the checkmark goes.
    void keepInDockRemovesTheFirstOfTwoNamesakesAndMatchesExactly()
    {
        MenuFixture f;
        f.included.addIncludedApp(QStringLiteral("Mail "), QStringLiteral("a"), QStringLiteral("/a"));
        f.included.addIncludedApp(QStringLiteral("Mail"), QStringLiteral("b"), QStringLiteral("/b"));
        f.included.addIncludedApp(QStringLiteral("Mail"), QStringLiteral("c"), QStringLiteral("/c"));

        choose(f.menuFor(QStringLiteral("Mail")).entries(), QStringLiteral("Keep in Dock"));
        QCOMPARE(f.included.includedApps().size(), 2);
        QCOMPARE(f.included.includedApps().at(1).bundleIdentifier, QStringLiteral("c"));
        QCOMPARE(entryTitled(f.menuFor(QStringLiteral("Mail")).entries(), QStringLiteral("Keep in Dock")).symbol,
                 QStringLiteral("checkmark"));
        choose(f.menuFor(QStringLiteral("Mail")).entries(), QStringLiteral("Keep in Dock"));
        QCOMPARE(names(f.included.includedApps()), QStringList{QStringLiteral("Mail ")});
        QVERIFY(entryTitled(f.menuFor(QStringLiteral("Mail")).entries(), QStringLiteral("Keep in Dock")).symbol.isEmpty());
    }

    // On a pinned app, Remove from Dock drops only the first pinned entry of that name (org.maps),
    // keeps org.maps2 and hides Maps. On the unpinned Terminal each choice adds another hidden
    // entry, so the hidden list holds 1 + 2 = 3 entries with the duplicate.
    void removeFromDockHidesForGood()
    {
        MenuFixture f;
        f.included.addIncludedApp(QStringLiteral("Maps"), QStringLiteral("org.maps"), QStringLiteral("/maps"));
        f.included.addIncludedApp(QStringLiteral("Maps"), QStringLiteral("org.maps2"), QStringLiteral("/maps2"));
        choose(f.menuFor(QStringLiteral("Maps")).entries(), QStringLiteral("Remove from Dock"));
        QCOMPARE(f.included.includedApps().size(), 1);
        QCOMPARE(f.included.includedApps().first().bundleIdentifier, QStringLiteral("org.maps2"));
        QVERIFY(f.excluded.isExcluded(QStringLiteral("Maps")));

        // Not pinned: only the hidden list grows, once per choice.
        choose(f.menuFor(QStringLiteral("Terminal")).entries(), QStringLiteral("Remove from Dock"));
        choose(f.menuFor(QStringLiteral("Terminal")).entries(), QStringLiteral("Remove from Dock"));
        QCOMPARE(f.included.includedApps().size(), 1);
        // A fresh manager over the same defaults reads all three entries, so each hide is written
        // to defaults.
        QCOMPARE(ExcludedAppsManager(f.defaults).excludedApps().size(), 3);
    }

    // Music Helper comes first in the workspace, yet only "Music" is acted on, so the lookup
    // matches the whole name.
    void hideUnhideAndQuitActOnTheApplicationFoundWhenChosen()
    {
        MenuFixture f;
        RunningApplication music = FakeWorkspace::app(QStringLiteral("Music"), QStringLiteral("org.music"));
        f.workspace.apps << FakeWorkspace::app(QStringLiteral("Music Helper"), QStringLiteral("org.music.helper"))
                         << music;
        const DockMenuEntries entries = f.menuFor(QStringLiteral("Music")).entries();
        QCOMPARE(entryTitled(entries, QStringLiteral("Hide")).title, QStringLiteral("Hide"));

        // Hidden since the menu was built: the entry looks again and unhides.
        f.workspace.apps.last().hidden = true;
        choose(entries, QStringLiteral("Hide"));
        choose(entries, QStringLiteral("Quit"));
        // The log shows unhide and not hide, because the entry checks the hidden flag when chosen
        // and not when built.
        QCOMPARE(f.workspace.log, (QStringList{"unhide Music", "terminate Music"}));

        f.workspace.apps.clear();
        f.workspace.log.clear();
        choose(entries, QStringLiteral("Hide"));
        choose(entries, QStringLiteral("Quit"));
        // Once the app is gone, both actions do nothing and log nothing.
        QVERIFY(f.workspace.log.isEmpty());
    }

    void revealQuickActionsAndPreferencesReachTheirServices()
    {
        MenuFixture f;
        const DockMenuEntries entries = f.menuFor(QStringLiteral("Files")).entries();
        choose(entries, QStringLiteral("Reveal in Finder"));
        choose(entries, QStringLiteral("New Window"));
        choose(entries, QStringLiteral("Vantrel Preferences..."));
        // Each service is reached once, in the order the entries were chosen.
        QCOMPARE(f.calls, (QStringList{"reveal Files", "new window Files", "open window"}));
    }

    void quickActionsBecomeEntriesInOrder()
    {
        QStringList expected;
        for (const QuickAction &action : quickActions(QStringLiteral("Spotify")))
            expected << action.title;
        QCOMPARE(expected.size(), 4);
        // Quick actions become entries with the same titles in the same order, with no separators
        // added between them.
        QCOMPARE(titles(DockContextMenuContent::quickActionEntries(QStringLiteral("Spotify"), {})), expected);
    }

    void backgroundAndTrashMenus()
    {
        TemporaryDefaults defaults;
        QStringList calls;
        const DockMenuEntries background = dockBackgroundMenu([&] { calls << QStringLiteral("preferences"); },
                                                              [&] { calls << QStringLiteral("quit"); });
        QCOMPARE(titles(background), (QStringList{"Preferences...", "---", "Quit"}));
        choose(background, QStringLiteral("Quit"));
        QCOMPARE(calls, QStringList{QStringLiteral("quit")});

        const DockMenuEntries trash = trashContextMenu(defaults, [&] { calls << QStringLiteral("empty"); });
        QCOMPARE(titles(trash), (QStringList{"Remove Trash Can from Dock", "---", "Empty Trash"}));
        choose(trash, QStringLiteral("Remove Trash Can from Dock"));
        // Removing the trash can writes false under CustomDockShowTrash in the defaults given to
        // trashContextMenu.
        QCOMPARE(defaults.value(QStringLiteral("CustomDockShowTrash")), QVariant(false));
        choose(trash, QStringLiteral("Empty Trash"));
        QCOMPARE(calls.last(), QStringLiteral("empty"));
    }

    // The 12 entries become 12 QActions. Separators must not be collapsible, because QMenu
    // otherwise hides collapsible separators such as the leading one.
    void builtMenuKeepsItsSeparators()
    {
        MenuFixture f;
        DockMenu menu(f.menuFor(QStringLiteral("Mail")).entries());
        const QList<QAction *> actions = menu.actions();
        QCOMPARE(actions.size(), 12);
        QVERIFY(actions.first()->isSeparator());
        QVERIFY(!menu.separatorsCollapsible());
        // The leading separator is drawn inside the frame, not under its edge.
        menu.popup(QPoint(0, 0));
        QVERIFY(menu.actionGeometry(actions.first()).top() >= 2);
    }
};

VANTREL_TEST(DockContextMenuTest)
#include "DockContextMenuTest.moc"

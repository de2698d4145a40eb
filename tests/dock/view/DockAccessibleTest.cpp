/*
 * Tests the accessibility tree of DockView once DockAccessible::install has run: the view is a
 * toolbar named Dock whose children follow the row's order, the clock first as static text and
 * then one button per item. Each item's description tells its state, its press action opens it and
 * its show-menu action opens its menu, and no item is focusable. ShownDock builds one fixed dock
 * over DockViewFixture with a trash that lists nothing, and finds items by their accessible name.
 */
#include "DockViewFixture.h"

#include "dock/icons/AppIconView.h"
#include "dock/model/TrashCan.h"
#include "dock/view/DockAccessible.h"
#include "dock/view/DockAppList.h"
#include "dock/view/DockItemViews.h"
#include "dock/view/DockPartViews.h"
#include "dock/view/DockView.h"
#include "items/SettingsKeys.h"
#include "platform/xdg/TrashFolder.h"
#include "support/AccessibleWalk.h"
#include "support/TestRegistry.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QTest>

namespace {

// A trash that holds nothing and never empties.
class EmptyTrash : public TrashFolder {
public:
    // Lists no entries, so the trash reads as empty.
    std::optional<QStringList> entries(QString *) const override { return QStringList(); }
    bool remove(const QString &, QString *) override { return true; }
    QUrl url() const override { return QUrl(QStringLiteral("trash:///")); }
};

// A dock of three pinned applications, one running with three
// notifications, one running hidden, the trash can, a folder and the clock.
struct ShownDock : DockViewFixture {
    EmptyTrash trashFolder;
    // Declared after trashFolder because members are built in declaration order and the can takes
    // that folder.
    TrashCan trash { trashFolder, workspace, beep, {} };
    // Declared last, so the view is destroyed before the trash and folder it uses.
    std::unique_ptr<DockView> view;

    ShownDock()
    {
        pin(QStringLiteral("Mail"));
        pin(QStringLiteral("Notes"));
        pin(QStringLiteral("Music"));
        const QString mail = home.filePath(QStringLiteral("Mail.desktop"));
        // Mail runs through the workspace's app list tied to its desktop file, and the badge keyed
        // by that same file gives it 3 notifications.
        workspace.apps.append(FakeWorkspace::app(QStringLiteral("Mail"), QStringLiteral("org.example.Mail"), mail));
        // The true flag makes Music run hidden, as its description later shows.
        run(QStringLiteral("Music"), true);
        badges.insert(mail, 3);
        folders.addFolder(QStringLiteral("Downloads"), home.path(), QStringLiteral("blue"));
        view = std::make_unique<DockView>(services(), items(true), std::make_unique<DockItemViews>(nullptr, trash),
                                          std::make_unique<DockPartViews>(DockPartViews::Actions {}, defaults));
        view->resize(1000, 66);
        view->show();
        // The feed reads the applications on the next turn.
        scheduler.advance(std::chrono::seconds(1));
    }

    // A still view reads its badges when asked.
    void readBadges()
    {
        // Starts each icon's badge refresh, since a still view does not read badges by itself.
        for (AppIconView *icon : view->appList()->appIcons())
            icon->startBadgeRefresh();
    }

    // The interface Qt gives for the view; it is the dock's own only after install has run.
    QAccessibleInterface *node() const { return QAccessible::queryAccessibleInterface(view.get()); }

    // Returns the first child whose name matches, or null when none does.
    QAccessibleInterface *item(const QString &name) const
    {
        for (int index = 0; index < node()->childCount(); ++index) {
            if (node()->child(index)->text(QAccessible::Name) == name)
                return node()->child(index);
        }
        return nullptr;
    }
};

// Finds a visible top-level menu, or null when none is open.
QMenu *openMenu()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *menu = qobject_cast<QMenu *>(widget); menu && menu->isVisible())
            return menu;
    }
    return nullptr;
}

} // namespace

// The dock as a screen reader hears it: one toolbar of items in the row's
// order, each named for what it stands for and telling its state, opened
// and its menu shown by the reader's actions. The dock takes no focus.
class DockAccessibleTest : public QObject {
    Q_OBJECT
private slots:
    // Installs the interfaces once, before any test queries the view.
    void initTestCase() { DockAccessible::install(); }

    void itemsAreNamedInTheRowsOrder()
    {
        ShownDock dock;
        QAccessibleInterface *node = dock.node();
        QCOMPARE(node->role(), QAccessible::ToolBar);
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Dock"));
        QStringList names;
        QList<QAccessible::Role> roles;
        for (int index = 0; index < node->childCount(); ++index) {
            QAccessibleInterface *child = node->child(index);
            QCOMPARE(child->parent(), node);
            QCOMPARE(node->indexOfChild(child), index);
            // Each child's centre lies inside the toolbar and childAt there returns that child, so
            // geometry and hit tests agree.
            QVERIFY(node->rect().contains(child->rect().center()));
            QCOMPARE(node->childAt(child->rect().center().x(), child->rect().center().y()), child);
            names << child->text(QAccessible::Name);
            roles << child->role();
        }
        // The clock reads the time it shows.
        QCOMPARE(names.first(), static_cast<DockClock *>(node->child(0)->object())->currentDateTime());
        QVERIFY(!names.first().isEmpty());
        QCOMPARE(names.mid(1), (QStringList { "Mail", "Notes", "Music", "Trash", "Downloads" }));
        QCOMPARE(roles,
            (QList<QAccessible::Role> { QAccessible::StaticText, QAccessible::Button, QAccessible::Button,
                QAccessible::Button, QAccessible::Button, QAccessible::Button }));
        // Each fault comes back as one line, joined into the failure message.
        const QStringList faults = AccessibleWalk::readerFaults(dock.view.get());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void itemsTellTheirState()
    {
        ShownDock dock;
        dock.readBadges();
        QCOMPARE(dock.item(QStringLiteral("Mail"))->text(QAccessible::Description),
            QStringLiteral("running, 3 notifications"));
        // Notes is pinned but not running, so its description is empty.
        QCOMPARE(dock.item(QStringLiteral("Notes"))->text(QAccessible::Description), QString());
        QCOMPARE(dock.item(QStringLiteral("Music"))->text(QAccessible::Description), QStringLiteral("running, hidden"));
        for (int index = 0; index < dock.node()->childCount(); ++index)
            QVERIFY(!dock.node()->child(index)->state().focusable);
    }

    // Press opens the item as a click does; show-menu opens its menu.
    void actionsOpenAndShowTheMenu()
    {
        ShownDock dock;
        QAccessibleActionInterface *notes = dock.item(QStringLiteral("Notes"))->actionInterface();
        // Exactly two actions, press then show-menu.
        QCOMPARE(notes->actionNames(),
            (QStringList { QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::showMenuAction() }));
        notes->doAction(QAccessibleActionInterface::pressAction());
        // Pressing opens Notes through the same path as a click, recorded in the fixture's opened
        // list.
        QCOMPARE(dock.opened, QStringList { "Notes" });

        QVERIFY(!openMenu());
        dock.item(QStringLiteral("Mail"))->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        // The menu may appear only on a later turn of the event loop, so the check retries.
        QTRY_VERIFY(openMenu());
        QMenu *menu = openMenu();
        QVERIFY(!menu->actions().isEmpty());
        // Closed so no open menu is left for later tests.
        menu->close();
    }
};

VANTREL_TEST(DockAccessibleTest)
#include "DockAccessibleTest.moc"

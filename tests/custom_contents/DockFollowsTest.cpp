/*
 * Runs the settings page and a dock view side by side on one DockViewFixture's stores and checks
 * that edits made on the page reach the dock. The dock learns of changes through posted events, so
 * both readers flush them before reading the icons or folder entries. Folder entries are told
 * apart by a folderName property that NamedFolders sets on each folder view.
 */
#include "dock/DockViewFixture.h"

#include "custom_contents/AddDockContentMenu.h"
#include "custom_contents/AddFolderSheetView.h"
#include "custom_contents/ComponentSettingsSheetView.h"
#include "custom_contents/Custom_ContentSettings.h"
#include "custom_contents/FolderSettings.h"
#include "custom_contents/FormTextField.h"
#include "custom_contents/FramedList.h"
#include "custom_contents/PersistentContentSection.h"
#include "custom_contents/SymbolButton.h"
#include "dock/icons/AppIconView.h"
#include "dock/view/DockAppList.h"
#include "dock/view/DockItemsRow.h"
#include "dock/view/DockView.h"
#include "kit/popovers/PopoverState.h"
#include "support/FakeBeep.h"
#include "support/TestRegistry.h"

#include <QCoreApplication>
#include <QTest>

namespace {

// Folder placeholders that say which folder they stand for.
class NamedFolders : public DockItemViewFactory {
public:
    QWidget *createFolderView(const Folder &folder, const Context &context, QWidget *parent) override
    {
        // The base factory builds the view; only the folder's name is added, as a property.
        QWidget *view = DockItemViewFactory::createFolderView(folder, context, parent);
        view->setProperty("folderName", folder.name);
        return view;
    }
};

// The page and an off-screen dock on the same stores.
struct PageAndDock {
    DockViewFixture dockFixture;
    FakeBeep beep;
    // The page gets its own PopoverStates on the dock fixture's scheduler, so fake time drives
    // both the page and the dock.
    PopoverState popover { dockFixture.scheduler };
    PopoverState componentPopover { dockFixture.scheduler };
    PopoverState folderPopover { dockFixture.scheduler };
    // Read by the application chooser each time it runs, so a test sets it before each App
    // selection.
    std::optional<InstalledApplication> chosen;
    // Declared after the stores and popovers, so these views are destroyed before what they point
    // at.
    std::unique_ptr<DockView> dock;
    std::unique_ptr<Custom_ContentSettings> page;

    PageAndDock()
    {
        ContentServices services;
        services.panes.defaults = &dockFixture.defaults;
        services.panes.scheduler = &dockFixture.scheduler;
        services.panes.beep = &beep;
        services.panes.popover = &popover;
        services.panes.componentPopover = &componentPopover;
        services.included = &dockFixture.included;
        services.excluded = &dockFixture.excluded;
        services.folders = &dockFixture.folders;
        services.folderPopover = &folderPopover;
        // Captures this, so the chooser returns whatever chosen holds at the moment it is run.
        services.choosers.application = [this](QWidget *) { return chosen; };
        dock = std::make_unique<DockView>(dockFixture.services(), dockFixture.items(), std::make_unique<NamedFolders>());
        dock->resize(1000, 66);
        dock->show();
        // Built without a parent; the unique_ptr owns and deletes it.
        page = std::make_unique<Custom_ContentSettings>(services);
        page->resize(900, 1100);
        page->show();
    }

    // What the dock shows after the change has reached it.
    QStringList dockApps()
    {
        // Flushing posted events lets store changes queued for the dock arrive before the icons
        // are read.
        QCoreApplication::sendPostedEvents();
        QStringList names;
        for (AppIconView *icon : dock->appList()->appIcons())
            names << icon->appName();
        return names;
    }

    QStringList dockFolders()
    {
        QCoreApplication::sendPostedEvents();
        QStringList names;
        for (const DockItemsRow::Entry &entry : dock->appList()->extrasRow()->entries()) {
            const QVariant name = entry.widget->property("folderName");
            // Only views tagged by NamedFolders count; other extras entries have no folderName and
            // are skipped.
            if (name.isValid())
                names << name.toString();
        }
        return names;
    }
};

InstalledApplication application(const QString &name)
{
    // For Mail this gives the identifier org.example.Mail and the path /apps/Mail.desktop.
    return {
        name, QStringLiteral("org.example.") + name, QStringLiteral("/apps/") + name + QStringLiteral(".desktop"), {}};
}

} // namespace

class DockFollowsTest : public QObject {
    Q_OBJECT
private slots:
    void pinnedItems()
    {
        PageAndDock p;
        PersistentContentSection *pinned = p.page->persistentContent();
        for (const char *name : {"Editor", "Mail", "Notes"}) {
            p.chosen = application(QString::fromLatin1(name));
            // Each App selection runs the chooser once and pins the app it returns, at the end.
            pinned->handleAddContentSelection(AddDockContentMenu::App);
        }
        QCOMPARE(p.dockApps(), QStringList({"Editor", "Mail", "Notes"}));

        // Moving row 2 to the front must reorder the dock's icons the same way.
        emit pinned->list()->moved({2}, 0);
        QCOMPARE(p.dockApps(), QStringList({"Notes", "Editor", "Mail"}));

        // After the move, row 1 is Editor; its last SymbolButton removes it from the dock too.
        pinned->list()->row(1)->findChildren<SymbolButton *>().last()->click();
        QCOMPARE(p.dockApps(), QStringList({"Notes", "Mail"}));
    }

    void folders()
    {
        PageAndDock p;
        // Opens the component sheet at index 3, which holds the folder settings.
        p.page->openComponentSettings(3);
        auto *settings = p.page->componentSheet()->findChild<FolderSettings *>();
        for (const char *name : {"Work", "Play"}) {
            settings->addButton()->click();
            AddFolderSheetView *sheet = settings->addFolderSheet();
            sheet->nameField()->setText(QString::fromLatin1(name));
            sheet->pathField()->setText(QStringLiteral("/srv/") + QString::fromLatin1(name));
            sheet->saveButton()->click();
            // Polled until the add-folder sheet has gone after its save, before the next folder is
            // added.
            QTRY_VERIFY(!settings->addFolderSheet());
        }
        QCOMPARE(p.dockFolders(), QStringList({"Work", "Play"}));
        emit settings->list()->moved({1}, 0);
        QCOMPARE(p.dockFolders(), QStringList({"Play", "Work"}));
        // Row 0 is Play after the move; clicking its first SymbolButton takes Play off the dock,
        // leaving Work.
        settings->list()->row(0)->findChild<SymbolButton *>()->click();
        QCOMPARE(p.dockFolders(), QStringList{"Work"});
    }
};

VANTREL_TEST(DockFollowsTest)
#include "DockFollowsTest.moc"

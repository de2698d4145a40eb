/*
 * Drives the dock-content settings page on a fake fixture and checks what each control does to the
 * stores and the fixture's counters. Each slot builds its own ContentFixture and a Page on top of
 * it. Some slots click widgets; others call the page's handlers or emit a list's moved signal. The
 * fixture's scheduler stands in for time, so timed effects such as the tile's highlight, the menu
 * closing and the field's red mark are checked by advancing it exactly. Store contents are read
 * back through f.included and f.excluded, and sometimes through a fresh manager over the same
 * defaults to show that the change was written out.
 */
#include "ContentFixture.h"

#include "custom_contents/AddDockContentMenu.h"
#include "custom_contents/AddWebsiteFormView.h"
#include "custom_contents/ComponentSettingsSheetView.h"
#include "custom_contents/ComponentTile.h"
#include "custom_contents/Custom_ContentSettings.h"
#include "custom_contents/EditAppFormView.h"
#include "custom_contents/FormTextField.h"
#include "custom_contents/FramedList.h"
#include "custom_contents/HiddenAppsSection.h"
#include "custom_contents/PersistentContentSection.h"
#include "custom_contents/SymbolButton.h"
#include "kit/controls/ToggleSwitch.h"
#include "kit/controls/WideButton.h"
#include "kit/pages/SettingsRow.h"
#include "kit/popovers/DropdownHighlight.h"
#include "kit/popovers/DropdownItem.h"
#include "platform/look/Palette.h"
#include "support/CapturedOutput.h"
#include "support/TestRegistry.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// The label that names a row's item, beside its drag handle's picture.
QLabel *nameLabel(QWidget *row)
{
    // The drag handle's label carries a pixmap, so the first label without one is taken, in
    // findChildren order; nullptr comes back when every label has a picture or the row has none.
    for (QLabel *label : row->findChildren<QLabel *>()) {
        if (label->pixmap().isNull())
            return label;
    }
    return nullptr;
}

// The page in a stand-in main window, on screen.
struct Page {
    // Held by reference, so the fixture must outlive the Page.
    ContentFixture &f;
    // Declared before page because members are built in declaration order and page's initializer
    // needs host.window to exist as its parent.
    HostWindow host;
    // Parented to host.window, so the window deletes it; Page never deletes it.
    Custom_ContentSettings *page;

    explicit Page(ContentFixture &fixture)
        : f(fixture)
        , host(fixture.popover)
        , page(new Custom_ContentSettings(fixture.services(), &host.window))
    {
        // Sized to the whole window so every section is laid out and reachable by clicks.
        page->resize(host.window.size());
        host.window.show();
    }

    PersistentContentSection *pinned() const { return page->persistentContent(); }

    // The buttons of pinned row `row`: edit and remove.
    QList<SymbolButton *> rowButtons(FramedList *list, int row) const
    {
        // Any SymbolButton drawn with the line.horizontal.3 symbol is skipped; the rest keep
        // findChildren order, which the tests rely on as edit first and remove last.
        QList<SymbolButton *> buttons;
        for (SymbolButton *button : list->row(row)->findChildren<SymbolButton *>()) {
            if (button->symbol() != QLatin1String("line.horizontal.3"))
                buttons << button;
        }
        return buttons;
    }
};

} // namespace

class ContentPageTest : public QObject {
    Q_OBJECT
private slots:
    void switchesWriteTheirKeys()
    {
        ContentFixture f;
        Page p(f);
        const QList<SettingsRow *> rows = p.page->findChildren<SettingsRow *>();
        // Exactly three settings rows are expected, and the loop below pairs them by index with
        // keys and titles, so findChildren order must match these lists.
        QCOMPARE(rows.size(), 3);
        const QStringList keys{"CustomDockOnlyShowPersistentApps", "CustomDockSeparatePersistentAndOpenAppsWithDivider",
            "CustomDockShowPersistentAppsAfterOpen"};
        const QStringList titles{"Only Show Persistent Apps", "Show Divider Between Persistent and Open Apps",
            "Show Persistent Apps After Open"};
        for (int i = 0; i < rows.size(); ++i) {
            QStringList texts;
            for (const QLabel *label : rows.at(i)->findChildren<QLabel *>())
                texts << label->text();
            // On failure the message lists every label text in the row, joined by '|'.
            QVERIFY2(texts.contains(titles.at(i)), qPrintable(texts.join(u'|')));
            auto *toggle = qobject_cast<ToggleSwitch *>(rows.at(i)->control());
            QVERIFY(!toggle->isChecked());
            toggle->click();
            // Each toggle starts off, and one click must write true under its own key in the
            // fixture's defaults.
            QCOMPARE(f.defaults.value(keys.at(i)), QVariant(true));
        }
        // The page's first WideButton is taken as the import button; one click must bump f.imports
        // to 1.
        p.page->findChild<WideButton *>()->click();
        QCOMPARE(f.imports, 1);
    }

    // The tile stays lit for 0.1 s after a click even when the pointer has
    // left, and the sheet opens on the tile's component.
    void tileClickOpensItsComponent()
    {
        ContentFixture f;
        Page p(f);
        ComponentTile *folders = p.page->tile(3);
        QVERIFY(!folders->isHighlighted());
        folders->click();
        QVERIFY(folders->isHighlighted());
        QCOMPARE(p.page->selectedComponent(), 3);
        QVERIFY(p.page->componentSheet());
        QCOMPARE(p.page->componentSheet()->title(), QStringLiteral("Folders"));
        // After 99 ms of fake time the tile is still lit and after 100 ms it is not, which pins
        // the hold to 100 ms exactly. Once unlit, it is drawn at scale 1.0 again.
        f.scheduler.advance(99ms);
        QVERIFY(folders->isHighlighted());
        f.scheduler.advance(1ms);
        QVERIFY(!folders->isHighlighted());
        QCOMPARE(folders->drawnScale(), 1.0);
    }

    void addDockContentMenu_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("appChosen");
        QTest::addColumn<QStringList>("pinned");
        QTest::addColumn<bool>("menuStays");
        QTest::addColumn<bool>("websiteSheet");
        // Rows name the menu id fed to handleAddContentSelection and the expected results. Only
        // the unknown id 7 leaves the menu presented, and only id 2 opens the website sheet. Every
        // row starts from the single pinned Launchpad added in the slot.
        QTest::newRow("0 App... picked") << 0 << true << QStringList{"Launchpad", "Editor"} << false << false;
        QTest::newRow("0 App... cancelled") << 0 << false << QStringList{"Launchpad"} << false << false;
        QTest::newRow("1 Spacer") << 1 << false << QStringList{"Launchpad", "Spacer"} << false << false;
        QTest::newRow("2 Website...") << 2 << false << QStringList{"Launchpad"} << false << true;
        QTest::newRow("3 Launchpad again") << 3 << false << QStringList{"Launchpad", "Launchpad"} << false << false;
        QTest::newRow("-1 closed") << -1 << false << QStringList{"Launchpad"} << false << false;
        QTest::newRow("7 unknown") << 7 << false << QStringList{"Launchpad"} << true << false;
    }

    void addDockContentMenu()
    {
        QFETCH(int, id);
        QFETCH(bool, appChosen);
        QFETCH(QStringList, pinned);
        QFETCH(bool, menuStays);
        QFETCH(bool, websiteSheet);

        ContentFixture f;
        // Gives the pinned list one item, so every expected list in the data rows begins with
        // Launchpad.
        f.included.addIncludedApp(QStringLiteral("Launchpad"), QStringLiteral("com.apple.launchpad.launcher"),
            QStringLiteral("/System/Applications/Launchpad.app"));
        // When left unset, the chooser run for id 0 yields no app, and the pinned list stays as it
        // was (the cancelled row).
        if (appChosen)
            f.chosenApplication = InstalledApplication{QStringLiteral("Editor"), QStringLiteral("org.example.Editor"),
                QStringLiteral("/apps/org.example.Editor.desktop"), {}};
        Page p(f);
        p.pinned()->addButton()->click();
        QVERIFY(f.popover.isPresented());
        auto *menu = qobject_cast<AddDockContentMenu *>(f.popover.content());
        QVERIFY(menu);
        QCOMPARE(menu->findChildren<DropdownItem *>().size(), 4);
        // Left of the add button, its middle level with the button's top.
        const QRectF button = f.popover.frameInHost(p.pinned()->addButton());
        // For a button frame at (600, 500) in the host, the menu is expected at (290, 290): 310 to
        // the left and 210 up.
        QCOMPARE(f.popover.position(), QPointF(button.x() - 310, button.y() - 210));

        p.pinned()->handleAddContentSelection(id);
        // Presence is checked only after 50 ms of fake time, giving the menu's close time to
        // finish.
        f.scheduler.advance(50ms);
        QCOMPARE(f.popover.isPresented(), menuStays);
        QCOMPARE(f.pinnedNames(), pinned);
        // The application chooser runs once for id 0, whether an app is picked or not, and never
        // for any other id.
        QCOMPARE(f.applicationChooserRuns, id == 0 ? 1 : 0);
        QCOMPARE(bool(p.pinned()->addWebsiteSheet()), websiteSheet);
        if (id == 0 && appChosen) {
            // The picked app is appended last and keeps the chooser's bundle identifier and file
            // path.
            const MyIncludedApps editor = f.included.includedApps().last();
            QCOMPARE(editor.bundleIdentifier, QStringLiteral("org.example.Editor"));
            QCOMPARE(editor.filePath, QStringLiteral("/apps/org.example.Editor.desktop"));
        }
        // A spacer is stored with an empty bundle identifier and an empty file path.
        if (id == 1) {
            QCOMPARE(f.included.includedApps().last().bundleIdentifier, QString());
            QCOMPARE(f.included.includedApps().last().filePath, QString());
        }
    }

    // Escape in the menu closes it; the highlight keeps its place for the next opening.
    void menuKeys()
    {
        ContentFixture f;
        Page p(f);
        p.pinned()->addButton()->click();
        auto *first = f.popover.content()->findChild<DropdownItem *>();
        // Keys go straight to the first item's dropdown handler as plain KeyPress events with no
        // modifiers.
        const auto press = [first](Qt::Key key) {
            QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
            first->handleDropdownKey(&event);
        };
        press(Qt::Key_Down);
        press(Qt::Key_Down);
        // After two Down presses the section reports item 2 as hovered.
        QCOMPARE(p.pinned()->hoveredDropdownItem().value(), 2);
        press(Qt::Key_Escape);
        f.scheduler.advance(50ms);
        QVERIFY(!f.popover.isPresented());
        // Escape adds nothing to the pinned store.
        QVERIFY(f.included.includedApps().isEmpty());
        QCOMPARE(p.pinned()->hoveredDropdownItem().value(), 2);
    }

    // Rows act on the record they show: with equal names, each button
    // removes its own record.
    void removalByIdWithEqualNames()
    {
        ContentFixture f;
        // Two records share the name Music but get distinct ids, so only the id can tell them
        // apart.
        f.excluded.addExcludedApp(QStringLiteral("Music"));
        f.excluded.addExcludedApp(QStringLiteral("Music"));
        for (int i = 0; i < 3; ++i)
            f.included.addIncludedApp(QStringLiteral("Launchpad"), QStringLiteral("l"), QStringLiteral("/l"));
        const QUuid keptHidden = f.excluded.excludedApps().at(0).id;
        const QList<MyIncludedApps> before = f.included.includedApps();
        Page p(f);

        FramedList *hidden = p.page->hiddenApps()->list();
        QCOMPARE(hidden->count(), 2);
        // Row 1's button must remove the second Music record; keptHidden, the first one's id, must
        // survive.
        hidden->row(1)->findChild<SymbolButton *>()->click();
        QCOMPARE(f.excluded.excludedApps().size(), 1);
        QCOMPARE(f.excluded.excludedApps().first().id, keptHidden);
        // A fresh manager over the same defaults sees one record, so the removal was written to
        // defaults and not only to memory.
        QCOMPARE(ExcludedAppsManager(f.defaults).excludedApps().size(), 1);

        FramedList *pinned = p.pinned()->list();
        QCOMPARE(pinned->count(), 3);
        // The last of rowButtons is the remove button; removing the middle of three equal
        // Launchpads leaves records 0 and 2 in order.
        p.rowButtons(pinned, 1).last()->click();
        QCOMPARE(f.included.includedApps(), QList<MyIncludedApps>({before.at(0), before.at(2)}));
        QCOMPARE(pinned->count(), 2);
    }

    void namesOfPlaceholdersAreGrey()
    {
        ContentFixture f;
        f.included.addSpacer();
        f.included.addIncludedApp(
            QStringLiteral("Website: News"), MyIncludedApps::websiteIdentifier, QStringLiteral("news.example"));
        // Named like placeholders, these are applications.
        for (const char *name : {"Website: Mail", "Mail", "Spacer"})
            f.included.addIncludedApp(QString::fromLatin1(name), QString(), QString());
        Page p(f);
        const QColor grey = Palette::color(QStringLiteral("SystemGray"));
        // Only the real spacer and the real website entry are grey; the three apps merely named
        // like placeholders are not, so the colour follows the record's kind rather than its name.
        const QList<bool> greyRows{true, true, false, false, false};
        for (int row = 0; row < greyRows.size(); ++row) {
            QLabel *name = nameLabel(p.pinned()->list()->row(row));
            QVERIFY(name);
            // Names must be plain text, so a name containing markup is shown as typed.
            QCOMPARE(name->textFormat(), Qt::PlainText);
            QCOMPARE(name->palette().color(QPalette::WindowText) == grey, greyRows.at(row));
        }
    }

    // A drag reports the rows moved and where; the store keeps the new order.
    void dragReordersPinnedItems()
    {
        ContentFixture f;
        for (const char *name : {"A", "B", "C"})
            f.included.addIncludedApp(QString::fromLatin1(name), QString(), QString());
        Page p(f);
        // Moving row 2 to index 0 turns A, B, C into C, A, B.
        emit p.pinned()->list()->moved({2}, 0);
        QCOMPARE(f.pinnedNames(), QStringList({"C", "A", "B"}));
        // A fresh manager reading the same defaults must see the same order as the live store, so
        // the move was persisted.
        QCOMPARE(IncludedAppsManager(f.defaults, f.workspace, f.icons, f.home.path()).includedApps(),
            f.included.includedApps());
        // The list rebuilds from the store, so row 0's name label now reads C.
        QCOMPARE(nameLabel(p.pinned()->list()->row(0))->text(), QStringLiteral("C"));
    }

    // The dock's own menu unpins the item being edited: the sheet closes
    // and nothing else changes.
    void editSheetClosesWhenItsItemGoes()
    {
        ContentFixture f;
        f.included.addIncludedApp(QStringLiteral("Mail"), QStringLiteral("m"), QStringLiteral("/m"));
        f.included.addIncludedApp(QStringLiteral("Notes"), QStringLiteral("n"), QStringLiteral("/n"));
        Page p(f);
        // The first of rowButtons is the edit button, here on row 1, which is Notes.
        p.rowButtons(p.pinned()->list(), 1).first()->click();
        auto *sheet = qobject_cast<EditAppFormView *>(p.pinned()->editSheet());
        QVERIFY(sheet);
        QVERIFY(sheet->isVisible());
        QCOMPARE(sheet->nameField()->text(), QStringLiteral("Notes"));

        // Adding an unrelated item leaves the open sheet alone.
        f.included.addIncludedApp(QStringLiteral("Music"), QStringLiteral("u"), QStringLiteral("/u"));
        QVERIFY(sheet->isVisible());
        // Notes is removed through the store directly, not through the page.
        f.included.removeIncludedApp(f.included.includedApps().at(1).id);
        // Polled, because the sheet goes away only after the event loop has run.
        QTRY_VERIFY(!p.pinned()->editSheet());
        // Only the edited item went away: Mail and the later Music remain, in order.
        QCOMPARE(f.pinnedNames(), QStringList({"Mail", "Music"}));
    }

    // Saving renews the item's id in its place; the form does not mistake
    // that for a removal, and the name is stored as typed.
    void editSheetSaves()
    {
        ContentFixture f;
        f.included.addIncludedApp(
            QStringLiteral("Website: News"), QStringLiteral("website"), QStringLiteral("news.example"));
        f.included.addIncludedApp(QStringLiteral("Mail"), QStringLiteral("m"), QStringLiteral("/m"));
        const MyIncludedApps before = f.included.includedApps().first();
        Page p(f);
        // Editing is started by the item's id rather than through a row button.
        p.pinned()->selectItemForEditing(before.id);
        auto *sheet = qobject_cast<EditAppFormView *>(p.pinned()->editSheet());
        QCOMPARE(sheet->nameField()->text(), QStringLiteral("Website: News"));

        sheet->nameField()->clear();
        sheet->saveButton()->click();
        // An empty name is refused: the field is marked red and one beep sounds.
        QVERIFY(sheet->nameField()->isMarked());
        QCOMPARE(f.beep.count, 1);
        f.scheduler.advance(2000ms);
        // The red mark clears itself after 2000 ms of fake time.
        QVERIFY(!sheet->nameField()->isMarked());

        // Two spaces count as a name, so this save goes through.
        sheet->nameField()->setText(QStringLiteral("  "));
        // Captures output from here on, so that the save can be shown to print nothing.
        CapturedOutput quiet;
        sheet->saveButton()->click();
        QTRY_VERIFY(!p.pinned()->editSheet());
        const MyIncludedApps after = f.included.includedApps().first();
        QCOMPARE(after.name, QStringLiteral("  "));
        // The saved item keeps its first place and file path but carries a new id, yet the sheet
        // still closes as a save, not as a removal.
        QVERIFY(after.id != before.id);
        QCOMPARE(after.filePath, before.filePath);
        QCOMPARE(quiet.lines(), QStringList());
    }

    // A page that goes while its menu is shown leaves no menu behind.
    void menuGoesWithThePage()
    {
        ContentFixture f;
        HostWindow host(f.popover);
        auto *page = new Custom_ContentSettings(f.services(), &host.window);
        host.window.show();
        page->persistentContent()->addButton()->click();
        QVERIFY(f.popover.isPresented());
        // Deleting the page with its menu shown dismisses the popover at once, with no scheduler
        // advance, and clears its content.
        delete page;
        QVERIFY(!f.popover.isPresented());
        QVERIFY(!f.popover.content());
    }
};

VANTREL_TEST(ContentPageTest)
#include "ContentPageTest.moc"

/*
 * Drives the add-folder sheet and the folder settings list through a ContentFixture, whose
 * scheduler, beep counter, chosen folder and popover state let each test move time forward and
 * read results without real dialogs or waits. Each test opens the sheet inside a shown presenter
 * through FolderSheet, clicks its buttons, and compares the error text, the attempt count and the
 * stored folders. The folder list test reads the stored defaults back through a fresh
 * FolderManager, so deletes and drags are shown to persist and not only to change the widget.
 */
#include "ContentFixture.h"

#include "custom_contents/AddFolderSheetView.h"
#include "custom_contents/ElidedLabel.h"
#include "custom_contents/FolderSettings.h"
#include "custom_contents/FormTextField.h"
#include "custom_contents/FramedList.h"
#include "custom_contents/SymbolButton.h"
#include "custom_contents/SymbolPicker.h"
#include "kit/controls/RejectedAttempts.h"
#include "kit/controls/ShakeEffect.h"
#include "kit/popovers/DropdownHighlight.h"
#include "kit/popovers/DropdownItem.h"
#include "support/CapturedOutput.h"
#include "support/TestRegistry.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// Holds a shown parent widget and the sheet opened inside it; the QPointer lets a test tell
// whether the sheet has been deleted after it closes.
struct FolderSheet {
    QWidget presenter;
    QPointer<AddFolderSheetView> view;

    explicit FolderSheet(ContentFixture &f)
    {
        // The presenter is sized and shown before the sheet is created, so the sheet opens inside
        // a visible window; the test expects the sheet itself to come out at 400 by 400.
        presenter.resize(650, 500);
        presenter.show();
        view = new AddFolderSheetView(f.services(), &presenter);
        view->open();
    }
};

// Returns the folder names in stored order, so comparisons also check the ordering.
QStringList folderNames(const FolderManager &folders)
{
    QStringList names;
    for (const Folder &folder : folders.folders())
        names << folder.name;
    return names;
}

} // namespace

class FolderSheetTest : public QObject {
    Q_OBJECT
private slots:
    // The name is tested first; each failure beeps once, shakes both fields
    // and the folder button, and wears off 2.0 s later.
    void validation()
    {
        ContentFixture f;
        FolderSheet sheet(f);
        AddFolderSheetView &view = *sheet.view;
        QCOMPARE(view.size(), QSize(400, 400));
        // The rejected-attempt counter drives the name field's own graphics effect, and the path
        // field and folder button must also carry an effect for the three to shake together.
        QCOMPARE(static_cast<QGraphicsEffect *>(view.attempts()->effect()), view.nameField()->graphicsEffect());
        QVERIFY(view.pathField()->graphicsEffect());
        QVERIFY(view.folderButton()->graphicsEffect());

        // First attempt at t = 0 with both fields empty: the name is checked first, so its message
        // wins.
        view.saveButton()->click();
        QCOMPARE(view.errorMessage(), QStringLiteral("Folder name is required."));
        f.scheduler.advance(500ms);
        // A single blank passes the name check, so the second attempt at t = 500 ms fails on the
        // path instead.
        view.nameField()->setText(QStringLiteral(" "));
        view.saveButton()->click();
        QCOMPARE(view.errorMessage(), QStringLiteral("Folder path is required."));
        f.scheduler.advance(500ms);
        view.saveButton()->click();
        // Three failures at 0, 500 and 1000 ms expire at 2000, 2500 and 3000 ms; the steps of
        // 1000, 500 and 500 ms below land on exactly those times, so the count drops 3, 2, 1, 0.
        QCOMPARE(view.attempts()->count(), 3);
        QCOMPARE(f.beep.count, 3);
        f.scheduler.advance(1000ms);
        QCOMPARE(view.attempts()->count(), 2);
        f.scheduler.advance(500ms);
        QCOMPARE(view.attempts()->count(), 1);
        f.scheduler.advance(500ms);
        QCOMPARE(view.attempts()->count(), 0);
        // No failed attempt stored anything.
        QVERIFY(f.folders.folders().isEmpty());

        // A name of blanks is saved as it stands, with the initial colour and symbol.
        view.pathField()->setText(QStringLiteral("/srv/share"));
        view.saveButton()->click();
        // A successful save hides the sheet.
        QVERIFY(!sheet.view->isVisible());
        const Folder saved = f.folders.folders().first();
        QCOMPARE(saved.name, QStringLiteral(" "));
        QCOMPARE(saved.color, QStringLiteral("Blue"));
        QCOMPARE(saved.icon, std::optional<QString>(QStringLiteral("face.smiling")));
    }

    // A folder already listed keeps the sheet open with a message and a
    // beep, from Save and from a predefined button alike.
    void duplicatesStayOpen()
    {
        ContentFixture f;
        // Only Downloads is predefined, so at the end predefinedButton finds no Desktop button and
        // returns null.
        f.predefined = {{QStringLiteral("Downloads"), QStringLiteral("/home/ada/Downloads"), QStringLiteral("Blue"),
            QStringLiteral("arrow.down.circle.fill")}};
        {
            FolderSheet sheet(f);
            // The first click adds the folder and closes this sheet without a beep, as the count
            // of 1 further down shows.
            sheet.view->predefinedButton(QStringLiteral("Downloads"))->click();
            QVERIFY(!sheet.view->isVisible());
            const Folder added = f.folders.folders().first();
            QCOMPARE(added.path, QStringLiteral("/home/ada/Downloads"));
            QCOMPARE(added.icon, std::optional<QString>(QStringLiteral("arrow.down.circle.fill")));
        }
        // A second sheet on the same fixture now finds Downloads already listed.
        FolderSheet sheet(f);
        // Captures what the view prints, so each duplicate message is also checked as output.
        CapturedOutput output;
        sheet.view->predefinedButton(QStringLiteral("Downloads"))->click();
        QVERIFY(sheet.view && sheet.view->isVisible());
        QCOMPARE(sheet.view->errorMessage(), QStringLiteral("Downloads is already added."));
        QCOMPARE(f.beep.count, 1);

        // A new name with a path that is already listed is still refused, and the message uses the
        // typed name, so here the match is on the path.
        sheet.view->nameField()->setText(QStringLiteral("Loads"));
        sheet.view->pathField()->setText(QStringLiteral("/home/ada/Downloads"));
        sheet.view->saveButton()->click();
        QVERIFY(sheet.view->isVisible());
        QCOMPARE(sheet.view->errorMessage(), QStringLiteral("Loads is already added."));
        QCOMPARE(f.beep.count, 2);
        QCOMPARE(output.lines(), QStringList({"Downloads is already added.", "Loads is already added."}));
        // Neither refused attempt added a folder.
        QCOMPARE(f.folders.folders().size(), 1);
        QVERIFY(!sheet.view->predefinedButton(QStringLiteral("Desktop")));
    }

    // The folder button copies the chooser's answer into the path field; while the fixture has no
    // chosen folder set, the click leaves the typed text in place.
    void chosenPathReplacesTheTypedOne()
    {
        ContentFixture f;
        FolderSheet sheet(f);
        sheet.view->pathField()->setText(QStringLiteral("/typed"));
        sheet.view->folderButton()->click();
        QCOMPARE(sheet.view->pathField()->text(), QStringLiteral("/typed"));
        f.chosenFolder = QStringLiteral("/home/ada/Music");
        sheet.view->folderButton()->click();
        QCOMPARE(sheet.view->pathField()->text(), QStringLiteral("/home/ada/Music"));
    }

    // The list opens on the chosen colour; a row picks, Escape only closes.
    void colourList()
    {
        ContentFixture f;
        FolderSheet sheet(f);
        AddFolderSheetView &view = *sheet.view;
        view.colorButton()->click();
        QVERIFY(f.folderPopover.isPresented());
        // Opening highlights the selected colour; the test expects the initial Blue at id 5 and,
        // further down, Black at id 8.
        QCOMPARE(view.hoveredDropdownItem().value(), 5);
        const QList<DropdownItem *> rows = f.folderPopover.content()->findChildren<DropdownItem *>();
        QCOMPARE(rows.size(), 9);
        const QRectF button = f.folderPopover.frameInHost(view.colorButton());
        // The list is placed 235 units above the button's top edge, at the same x, in the popover
        // host's coordinates.
        QCOMPARE(f.folderPopover.position(), QPointF(button.x(), button.y() - 235));

        // Id 12 has no row among the nine, so the list stays open and the colour stays Blue.
        view.selectFolderColor(12);
        QVERIFY(f.folderPopover.isPresented());
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Escape goes to a row's own key handler; the list is gone only after the 50 ms step.
        rows.first()->handleDropdownKey(&escape);
        f.scheduler.advance(50ms);
        QVERIFY(!f.folderPopover.isPresented());
        QCOMPARE(view.selectedColor(), QStringLiteral("Blue"));

        view.colorButton()->click();
        // Picking a row stores the colour at once, and reopening the list highlights the new pick.
        view.selectFolderColor(8);
        QCOMPARE(view.selectedColor(), QStringLiteral("Black"));
        f.scheduler.advance(50ms);
        view.colorButton()->click();
        QCOMPARE(view.hoveredDropdownItem().value(), 8);
        // Escape at the sheet with the list open closes the list only.
        QTest::keyClick(&view, Qt::Key_Escape);
        f.scheduler.advance(50ms);
        QVERIFY(!f.folderPopover.isPresented());
        QVERIFY(view.isVisible());
    }

    void symbolPickerWritesTheChoice()
    {
        ContentFixture f;
        FolderSheet sheet(f);
        sheet.view->symbolButton()->click();
        SymbolPicker *picker = sheet.view->symbolPicker();
        QVERIFY(picker);
        picker->searchField()->setText(QStringLiteral("STAR"));
        QStringList shown;
        // Searching hides grid items that don't match instead of removing them, so the visible
        // ones are collected by walking every row and reading the symbol name kept under
        // Qt::UserRole.
        for (int row = 0; row < picker->grid()->count(); ++row) {
            if (!picker->grid()->item(row)->isHidden())
                shown << picker->grid()->item(row)->data(Qt::UserRole).toString();
        }
        // Upper-case STAR finds lower-case names, so the search ignores case, and the names keep
        // their grid order.
        QCOMPARE(shown, QStringList({"wand.and.stars", "star", "star.fill"}));
        picker->choose(QStringLiteral("star.fill"));
        QCOMPARE(sheet.view->selectedIcon(), QStringLiteral("star.fill"));
        // The picker goes away asynchronously, so QTRY_VERIFY polls until the view no longer
        // reports one.
        QTRY_VERIFY(!sheet.view->symbolPicker());
    }

    // Rows delete their own folder and follow a drag; the data follows.
    void folderList()
    {
        // Seeds three folders, each with the path /f/ followed by its name.
        ContentFixture f;
        for (const char *name : {"One", "Two", "Three"})
            f.folders.addFolder(
                QString::fromLatin1(name), QStringLiteral("/f/") + QString::fromLatin1(name), QStringLiteral("Blue"));
        QWidget holder;
        holder.resize(600, 400);
        // The settings page is laid out at 600 by 400, and the test expects its framed list to
        // take 250 of that height.
        auto *settings = new FolderSettings(f.services(), &holder);
        settings->resize(600, 400);
        holder.show();
        FramedList *list = settings->list();
        QCOMPARE(list->height(), 250);
        QCOMPARE(list->row(1)->findChild<ElidedLabel *>()->text(), QStringLiteral("/f/Two"));

        // Row 1 is Two, and the symbol button in that row deletes it.
        list->row(1)->findChild<SymbolButton *>()->click();
        QCOMPARE(folderNames(f.folders), QStringList({"One", "Three"}));
        // A fresh FolderManager over the same defaults reads the stored list, which shows that the
        // delete persisted.
        QCOMPARE(folderNames(FolderManager(f.defaults)), QStringList({"One", "Three"}));

        // Simulates a drag of row 1 to position 0: after the delete the list is One, Three, so it
        // becomes Three, One.
        emit list->moved({1}, 0);
        QCOMPARE(folderNames(FolderManager(f.defaults)), QStringList({"Three", "One"}));

        // The add button opens an add-folder sheet that the settings page keeps track of.
        settings->addButton()->click();
        QVERIFY(settings->addFolderSheet());
    }

    void longPathKeepsItsEnds()
    {
        // At 120 wide the path can't fit, so the label elides the middle with U+2026 and keeps
        // both the leading /home and the trailing Projects.
        ElidedLabel label(QStringLiteral("/home/ada/a/very/long/path/that/does/not/fit/Projects"));
        label.resize(120, 20);
        const QString shown = label.shownText();
        QVERIFY(shown.startsWith(QStringLiteral("/home")));
        QVERIFY(shown.endsWith(QStringLiteral("Projects")));
        QVERIFY(shown.contains(QChar(0x2026)));
    }
};

// Registers the class with the project's test runner; the moc include below supplies the Q_OBJECT
// code for a class defined in a .cpp file.
VANTREL_TEST(FolderSheetTest)
#include "FolderSheetTest.moc"

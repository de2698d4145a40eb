/*
 * Checks on a real X server with a window manager that sheets opened from the content page sit
 * where they belong. Each sheet is placed over the window or sheet it came from.
 * SheetPlacement::misplacement returns an empty string when a sheet is placed right, and otherwise
 * a description that doubles as the failure message. Each step first waits for its window to be
 * exposed, so the window manager has placed it before it is measured.
 */
#include "ContentFixture.h"

#include "custom_contents/AddDockContentMenu.h"
#include "custom_contents/AddFolderSheetView.h"
#include "custom_contents/ComponentSettingsSheetView.h"
#include "custom_contents/FolderSettings.h"
#include "custom_contents/PersistentContentSection.h"
#include "custom_contents/SymbolPicker.h"
#include "support/SheetPlacement.h"
#include "support/TestRegistry.h"

#include <QAbstractButton>
#include <QTest>

// The content page's sheets on a real X server with a window manager (Xvfb 1440 × 900).
class ContentSheetsX11Test : public QObject {
    Q_OBJECT
private slots:
    // Without a window manager every placement check would be meaningless, so the whole case fails
    // here when none shows up.
    void initTestCase() { QVERIFY(SheetPlacement::waitForWindowManager()); }

    // Folders sheet, its add-folder sheet and that sheet's symbol picker, each over the one before.
    void folderSheetsStandOverEachOther()
    {
        ContentFixture f;
        QWidget window;
        window.setGeometry(270, 150, 900, 650);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ContentServices services = f.services();
        services.componentPage = ContentServices::componentPages(f.panes());
        auto *folders = new ComponentSettingsSheetView(3, services, &window);
        // Closing it at the end then deletes it, and with it the add-folder sheet and picker
        // parented below it.
        folders->setAttribute(Qt::WA_DeleteOnClose);
        folders->open();
        QVERIFY(QTest::qWaitForWindowExposed(folders));
        QVERIFY2(SheetPlacement::misplacement(folders, &window).isEmpty(),
            qPrintable(SheetPlacement::misplacement(folders, &window)));

        auto *settings = folders->findChild<FolderSettings *>();
        QVERIFY(settings);
        settings->addButton()->click();
        // Clicking add opens the add-folder sheet, which is then read back from the settings and
        // must be placed over the folders sheet.
        AddFolderSheetView *addFolder = settings->addFolderSheet();
        QVERIFY(addFolder && QTest::qWaitForWindowExposed(addFolder));
        QVERIFY2(SheetPlacement::misplacement(addFolder, folders).isEmpty(),
            qPrintable(SheetPlacement::misplacement(addFolder, folders)));

        addFolder->symbolButton()->click();
        // The picker, opened from the symbol button, must in turn sit over the add-folder sheet.
        SymbolPicker *picker = addFolder->symbolPicker();
        QVERIFY(picker && QTest::qWaitForWindowExposed(picker));
        QVERIFY2(SheetPlacement::misplacement(picker, addFolder).isEmpty(),
            qPrintable(SheetPlacement::misplacement(picker, addFolder)));
        folders->close();
    }

    void websiteSheetStandsOverTheWindow()
    {
        ContentFixture f;
        QWidget window;
        window.setGeometry(270, 150, 900, 650);
        auto *section = new PersistentContentSection(f.services(), &window);
        section->setGeometry(20, 300, 500, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The website choice is fed straight to the section's handler, with no menu opened.
        section->handleAddContentSelection(AddDockContentMenu::Website);
        QWidget *sheet = section->addWebsiteSheet();
        QVERIFY(sheet && QTest::qWaitForWindowExposed(sheet));
        QVERIFY2(SheetPlacement::misplacement(sheet, &window).isEmpty(),
            qPrintable(SheetPlacement::misplacement(sheet, &window)));
        sheet->close();
    }
};

VANTREL_TEST(ContentSheetsX11Test)
#include "ContentSheetsX11Test.moc"

/*
 * Draws the content page, its component sheets, the add-folder sheet and the two forms in both
 * light and dark appearance, and checks each picture. The checks are that the grab is not empty
 * and that Rendering::labelFaults finds no label problem against the NewBackground colour. When
 * VANTREL_RENDER_DIR is set, each picture is also saved there as a PNG. init switches the
 * appearance and palette before each data row, and cleanup restores them afterwards, so the rows
 * do not leak into one another.
 */
#include "ContentFixture.h"

#include "custom_contents/AddFolderSheetView.h"
#include "custom_contents/AddWebsiteFormView.h"
#include "custom_contents/ComponentSettingsSheetView.h"
#include "custom_contents/ComponentTile.h"
#include "custom_contents/Custom_ContentSettings.h"
#include "custom_contents/EditAppFormView.h"
#include "custom_contents/FormTextField.h"
#include "custom_contents/IconUploadRow.h"
#include "custom_contents/PersistentContentSection.h"
#include "custom_contents/SymbolButton.h"
#include "platform/look/Appearance.h"
#include "platform/look/Palette.h"
#include "support/Rendering.h"
#include "support/TestRegistry.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QTest>

namespace {

// Pictures for a person to look at, when asked for. Whatever is pictured has
// its labels whole and readable on the sheets' background.
void keep(QWidget *widget, const QString &name, bool dark)
{
    // Posted layout and update events are flushed, and animations settled, so the grab shows the
    // final state rather than a half-drawn one.
    QCoreApplication::sendPostedEvents();
    Rendering::settleAnimations(widget);
    const QImage image = widget->grab().toImage();
    QVERIFY(!image.isNull());
    const QString folder = qEnvironmentVariable("VANTREL_RENDER_DIR");
    if (!folder.isEmpty())
        image.save(QDir(folder).filePath(QStringLiteral("contents-%1-%2.png").arg(name, dark ? "dark" : "light")));
    const QStringList faults = Rendering::labelFaults(widget, Palette::color(QStringLiteral("NewBackground")));
    // On failure each fault found is listed on its own line after the picture's name.
    QVERIFY2(faults.isEmpty(), qPrintable(name + QStringLiteral(": ") + faults.join(u'\n')));
}

} // namespace

class ContentRenderTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // QFETCH works here only because every test slot has a _data function calling appearances,
        // so the dark column always exists.
        QFETCH(bool, dark);
        // Saved so that cleanup can put the application palette back after a dark row.
        m_palette = QApplication::palette();
        Appearance::setOverride(dark);
        if (dark)
            QApplication::setPalette(Rendering::darkPalette());
    }

    void cleanup()
    {
        QApplication::setPalette(m_palette);
        Appearance::setOverride(std::nullopt);
    }

    void page_data() { appearances(); }
    void page()
    {
        QFETCH(bool, dark);
        ContentFixture f;
        f.excluded.addExcludedApp(QStringLiteral("Music"));
        f.excluded.addExcludedApp(QStringLiteral("Terminal"));
        f.included.addIncludedApp(QStringLiteral("Launchpad"), QStringLiteral("l"), QStringLiteral("/l"));
        f.included.addSpacer();
        f.included.addIncludedApp(
            QStringLiteral("Website: News"), QStringLiteral("website"), QStringLiteral("news.example"));
        f.included.addIncludedApp(QStringLiteral("Editor"), QStringLiteral("e"), QStringLiteral("/e"));
        HostWindow host(f.popover, QSize(900, 1200));
        auto *page = new Custom_ContentSettings(f.services(), &host.window);
        // In the pane's margins.
        page->setGeometry(host.window.rect().adjusted(20, 8, -20, -8));
        // The window is filled with NewBackground, the same colour labelFaults checks against, so
        // the picture matches the check.
        host.window.setAutoFillBackground(true);
        QPalette background = host.window.palette();
        background.setColor(QPalette::Window, Palette::color(QStringLiteral("NewBackground")));
        host.window.setPalette(background);
        host.window.show();
        // A synthetic enter event puts tile 1 in its hovered state for the picture.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(page->tile(1), &enter);
        // Opens the add menu so that it appears in the picture too.
        page->persistentContent()->addButton()->click();
        keep(&host.window, QStringLiteral("page"), dark);

        // Each pinned name in the colour it is drawn with: spacers and websites gray.
        const QHash<QString, QString> colours { { "Launchpad", "PrimaryLabel" }, { "Spacer", "SystemGray" },
            { "Website: News", "SystemGray" }, { "Editor", "PrimaryLabel" } };
        int checked = 0;
        for (const QLabel *label : page->persistentContent()->findChildren<QLabel *>()) {
            if (!colours.contains(label->text()))
                continue;
            QCOMPARE(label->palette().color(label->foregroundRole()), Palette::color(colours.value(label->text())));
            ++checked;
        }
        // The count of matching labels must equal the four names expected; each match must also
        // carry its expected colour.
        QCOMPARE(checked, colours.size());
    }

    void componentSheets_data() { appearances(); }
    void componentSheets()
    {
        QFETCH(bool, dark);
        ContentFixture f;
        f.folders.addFolder(QStringLiteral("Projects"), QStringLiteral("/home/ada/a/long/way/down/to/the/Projects"),
            QStringLiteral("Blue"));
        f.folders.addFolder(QStringLiteral("Downloads"), QStringLiteral("/home/ada/Downloads"), QStringLiteral("Red"));
        // Trash is turned off so that the sheets are drawn with that setting off.
        f.defaults.setValue(QStringLiteral("CustomDockShowTrash"), false);
        ContentServices services = f.services();
        services.componentPage = ContentServices::componentPages(f.panes());
        QWidget presenter;
        presenter.show();
        // Seven sheets, index -1 through 5, are each grabbed and deleted before the next. Index -1
        // gives the name component-1, so the file is contents-component-1-light.png or -dark.png.
        for (int index = -1; index <= 5; ++index) {
            auto *sheet = new ComponentSettingsSheetView(index, services, &presenter);
            sheet->show();
            keep(sheet, QStringLiteral("component%1").arg(index), dark);
            delete sheet;
        }
    }

    void folderSheetWithListOpen_data() { appearances(); }
    void folderSheetWithListOpen()
    {
        QFETCH(bool, dark);
        ContentFixture f;
        f.predefined = {{"Documents", "/home/ada/Documents", "Blue", "doc.text"},
            {"Downloads", "/home/ada/Downloads", "Blue", "arrow.down.circle.fill"},
            {"Desktop", "/home/ada/Desktop", "Blue", "desktopcomputer"}};
        QWidget presenter;
        presenter.show();
        auto *sheet = new AddFolderSheetView(f.services(), &presenter);
        sheet->show();
        // Save is clicked on the untouched form before the first picture.
        sheet->saveButton()->click();
        keep(sheet, QStringLiteral("folder-sheet"), dark);
        // Opening the colour list gives the second picture.
        sheet->colorButton()->click();
        keep(sheet, QStringLiteral("folder-sheet-list"), dark);
        auto *host = sheet->findChild<PopoverHost *>();
        // The popover host's box must lie wholly inside the sheet.
        QVERIFY(host && sheet->rect().contains(host->boxGeometry()));
    }

    void formsWithRedBorders_data() { appearances(); }
    void formsWithRedBorders()
    {
        QFETCH(bool, dark);
        ContentFixture f;
        f.included.addIncludedApp(QStringLiteral("Editor"), QStringLiteral("e"), QStringLiteral("/e"));
        QWidget presenter;
        presenter.show();
        auto *website = new AddWebsiteFormView(f.services(), &presenter);
        website->show();
        website->urlField()->setText(QStringLiteral("news.example"));
        // Add is clicked with only the URL filled in, for the first picture.
        website->addButton()->click();
        keep(website, QStringLiteral("website-form"), dark);
        website->nameField()->clear();
        website->urlField()->clear();
        website->addButton()->click();
        // With both fields cleared, add is clicked again and the icon row is given an error
        // message, so the second picture shows every failing part at once.
        website->iconRow()->setResponseMessage(QStringLiteral("Failed to load ICNS file."), true);
        keep(website, QStringLiteral("website-form-both"), dark);
        // The upload button must stay 42 px high even with the message shown.
        QCOMPARE(website->iconRow()->uploadButton()->height(), 42);

        // The edit form is opened on the one included app's id, and an empty name is saved for the
        // third picture.
        auto *edit = new EditAppFormView(f.services(), f.included.includedApps().first().id, &presenter);
        edit->show();
        edit->nameField()->clear();
        edit->saveButton()->click();
        keep(edit, QStringLiteral("edit-form"), dark);
    }

private:
    // Two data rows, light and dark, are shared by every test slot.
    static void appearances()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    QPalette m_palette;
};

VANTREL_TEST(ContentRenderTest)
#include "ContentRenderTest.moc"

/*
 * Exercises the add-website and edit-app forms and their icon upload row, using ContentFixture to
 * fake the file chooser, the beep, time and a temporary home directory. Each test wraps a form in
 * PresentedForm, fills its fields, answers the chooser with a file made by writeFile, then checks
 * field marks, alerts, status text and what the included-apps store holds. Failures are provoked
 * with bytes that are not images, or by putting a plain file where the icon folder belongs, and
 * openAlert finds the resulting message box among the form's children. Palette and geometry tests
 * check that the forms stay readable and whole.
 */
#include "ContentFixture.h"

#include "custom_contents/AddWebsiteFormView.h"
#include "custom_contents/EditAppFormView.h"
#include "custom_contents/FormTextField.h"
#include "custom_contents/IconUploadRow.h"
#include "platform/look/Palette.h"
#include "support/CapturedOutput.h"
#include "support/Rendering.h"
#include "support/TestRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

#include <memory>

using namespace std::chrono_literals;

namespace {

// Writes the bytes under the given name in the temporary folder and returns the full path, ready
// to hand to the fixture's chooser.
QString writeFile(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// Returns the first visible message box under the form, or null when none is showing.
QMessageBox *openAlert(QWidget *form)
{
    for (QMessageBox *box : form->findChildren<QMessageBox *>()) {
        if (box->isVisible())
            return box;
    }
    return nullptr;
}

// A file where the icon folder should be: no icon can be written.
void blockIconFolder(const QTemporaryDir &home)
{
    // The file is created empty and closed when blocker leaves scope; only its existence matters.
    QFile blocker(home.filePath(QStringLiteral(".vantrel")));
    blocker.open(QIODevice::WriteOnly);
}

template <typename Form>
struct PresentedForm {
    QWidget presenter;
    QPointer<Form> form;

    template <typename... Args>
    explicit PresentedForm(Args &&...args)
    {
        presenter.resize(900, 650);
        presenter.show();
        form = new Form(std::forward<Args>(args)..., &presenter);
        form->open();
    }
};

} // namespace

class IconFormsTest : public QObject {
    Q_OBJECT
private slots:
    // One beep for the attempt; each empty field is red until 2.0 s after
    // the last attempt that found it empty.
    void emptyFieldsTurnRed()
    {
        ContentFixture f;
        PresentedForm<AddWebsiteFormView> sheet(f.services());
        AddWebsiteFormView &form = *sheet.form;
        // The add-website sheet is expected to open at 550 by 460.
        QCOMPARE(form.size(), QSize(550, 460));
        // The first attempt at t = 0 finds both fields empty.
        form.addButton()->click();
        QCOMPARE(f.beep.count, 1);
        QVERIFY(form.nameField()->isMarked());
        QVERIFY(form.urlField()->isMarked());
        QCOMPARE(form.urlField()->outlineColor(), Palette::color(QStringLiteral("SystemRed")));

        // At t = 1000 only the URL is empty and the second attempt beeps again; the name's mark
        // still expires at 2000, from the first attempt, while the URL's moves to 3000.
        f.scheduler.advance(1000ms);
        form.nameField()->setText(QStringLiteral("News"));
        form.addButton()->click();
        QCOMPARE(f.beep.count, 2);
        f.scheduler.advance(1000ms);
        QVERIFY(!form.nameField()->isMarked());
        QVERIFY(form.urlField()->isMarked());
        f.scheduler.advance(1000ms);
        QVERIFY(!form.urlField()->isMarked());
        QVERIFY(f.included.includedApps().isEmpty());

        // Return in a field adds nothing.
        form.urlField()->setText(QStringLiteral("news.example"));
        QTest::keyClick(form.urlField(), Qt::Key_Return);
        QVERIFY(f.included.includedApps().isEmpty());
        QVERIFY(form.isVisible());
    }

    void addWithAndWithoutIcon()
    {
        ContentFixture f;
        QTemporaryDir files;
        {
            // The first sheet adds a site with no icon and closes before its scope ends.
            PresentedForm<AddWebsiteFormView> sheet(f.services());
            sheet.form->nameField()->setText(QStringLiteral("Plain"));
            sheet.form->urlField()->setText(QStringLiteral("plain.example"));
            sheet.form->addButton()->click();
            QVERIFY(!sheet.form->isVisible());
        }
        PresentedForm<AddWebsiteFormView> sheet(f.services());
        AddWebsiteFormView &form = *sheet.form;
        form.iconRow()->uploadButton()->click();
        const QByteArray png = pngBytes(Qt::red);
        // The chooser answers with a red PNG whose extension is upper case; it is accepted and
        // reported in the green status line.
        f.chooseIcon(writeFile(files, QStringLiteral("site.PNG"), png));
        QCOMPARE(form.iconRow()->responseMessage(), QStringLiteral("Icon uploaded successfully."));
        QCOMPARE(form.iconRow()->statusLine()->palette().color(QPalette::WindowText),
            Palette::color(QStringLiteral("SystemGreen")));
        form.nameField()->setText(QStringLiteral("News"));
        form.urlField()->setText(QStringLiteral("news.example"));
        form.addButton()->click();
        QVERIFY(!form.isVisible());

        // Website names are stored with a Website: prefix, in the order they were added.
        QCOMPARE(f.pinnedNames(), QStringList({"Website: Plain", "Website: News"}));
        // The plain site has no icon path at all.
        QVERIFY(!f.included.includedApps().first().iconPath);
        const MyIncludedApps news = f.included.includedApps().last();
        // A website is stored with the bundle identifier website and with its URL as the file
        // path.
        QCOMPARE(news.bundleIdentifier, QStringLiteral("website"));
        QCOMPARE(news.filePath, QStringLiteral("news.example"));
        // The icon file written for News holds exactly the uploaded bytes.
        QFile icon(news.iconPath.value_or(QString()));
        QVERIFY(icon.open(QIODevice::ReadOnly));
        QCOMPARE(icon.readAll(), png);
    }

    // A failed upload keeps the icon read before and says so in red with the alert.
    void failedUploadKeepsTheEarlierIcon()
    {
        ContentFixture f;
        QTemporaryDir files;
        PresentedForm<AddWebsiteFormView> sheet(f.services());
        IconUploadRow *row = sheet.form->iconRow();
        row->uploadButton()->click();
        f.chooseIcon(writeFile(files, QStringLiteral("good.png"), pngBytes(Qt::blue)));
        row->uploadButton()->click();
        // Junk bytes under .icns fail to load, and the row keeps the blue PNG from the first
        // upload.
        f.chooseIcon(writeFile(files, QStringLiteral("bad.icns"), "junk"));
        QCOMPARE(row->uploadedImage(), std::optional<QByteArray>(pngBytes(Qt::blue)));
        QCOMPARE(row->responseMessage(), QStringLiteral("Failed to load ICNS file."));
        QCOMPARE(row->statusLine()->palette().color(QPalette::WindowText), Palette::color(QStringLiteral("SystemRed")));
        QMessageBox *alert = openAlert(sheet.form);
        QVERIFY(alert);
        QCOMPARE(alert->text(), QStringLiteral("An error has occurred. Please try again."));
        // Dismissing the alert leaves the form open.
        alert->button(QMessageBox::Ok)->click();
        QVERIFY(sheet.form->isVisible());

        // A text file named .png: the alert, and nothing else changes.
        row->uploadButton()->click();
        f.chooseIcon(writeFile(files, QStringLiteral("notes.png"), "hello"));
        QVERIFY(openAlert(sheet.form));
        // The text file only raises the alert; the status line still reads the ICNS failure from
        // the upload before.
        QCOMPARE(row->responseMessage(), QStringLiteral("Failed to load ICNS file."));
        QCOMPARE(row->uploadedImage(), std::optional<QByteArray>(pngBytes(Qt::blue)));
    }

    // A status line under the upload button takes room of its own: the button
    // keeps its 42 points and the sheet grows by what its content needs.
    void statusLineLeavesTheFormWhole_data()
    {
        // Runs the same check on both forms that own an icon row.
        QTest::addColumn<bool>("website");
        QTest::newRow("add website") << true;
        QTest::newRow("edit app") << false;
    }
    void statusLineLeavesTheFormWhole()
    {
        QFETCH(bool, website);
        ContentFixture f;
        // The edit form needs an existing app to open on, so one is added for both data rows.
        f.included.addIncludedApp(QStringLiteral("Mail"));
        const MyIncludedApps mail = f.included.includedApps().first();
        // Only one of the two holders is filled; after this both forms are used through their
        // shared SheetFrame base and their icon row.
        std::unique_ptr<PresentedForm<AddWebsiteFormView>> add;
        std::unique_ptr<PresentedForm<EditAppFormView>> edit;
        SheetFrame *form = nullptr;
        IconUploadRow *row = nullptr;
        if (website) {
            add = std::make_unique<PresentedForm<AddWebsiteFormView>>(f.services());
            form = add->form;
            row = add->form->iconRow();
        } else {
            edit = std::make_unique<PresentedForm<EditAppFormView>>(f.services(), mail.id);
            form = edit->form;
            row = edit->form->iconRow();
        }
        // QTRY_COMPARE waits until the first layout pass has given the button its 42.
        QTRY_COMPARE(row->uploadButton()->height(), 42);
        const int before = form->height();
        row->setResponseMessage(QStringLiteral("Failed to load ICNS file."), true);
        // Flushes the posted layout requests, so the new status line is placed before anything is
        // measured.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(row->uploadButton()->height(), 42);
        QVERIFY(form->height() >= before);
        // Every visible direct child must lie inside the form's rectangle; a failure names the
        // child by its accessible name.
        for (const QWidget *child : form->findChildren<QWidget *>()) {
            if (child->isVisibleTo(form) && child->parentWidget() == form)
                QVERIFY2(form->rect().contains(child->geometry()), qPrintable(child->accessibleName()));
        }
    }

    // Typed text stands out from its field in either appearance, also after
    // the desktop switches while the form is open.
    void typedTextIsReadableInBothAppearances()
    {
        ContentFixture f;
        // The palette at start is used as the light appearance and is set back at the end.
        const QPalette light = QApplication::palette();
        PresentedForm<AddWebsiteFormView> sheet(f.services());
        QTest::keyClicks(sheet.form->nameField(), QStringLiteral("News"));
        QTest::keyClicks(sheet.form->urlField(), QStringLiteral("news.example"));
        // Light, dark, then light again, so switching back while the form is open is checked too.
        for (const bool dark : { false, true, false }) {
            QApplication::setPalette(dark ? Rendering::darkPalette() : light);
            QCoreApplication::sendPostedEvents();
            // The fill is read again after each switch, so it matches the current appearance.
            const QColor fill = Palette::color(QStringLiteral("OnboardingButton"));
            for (const FormTextField *field : { sheet.form->nameField(), sheet.form->urlField() }) {
                const QColor text = field->palette().color(QPalette::Text);
                // Text must reach a contrast ratio of at least 4.5 to 1 against the fill; a
                // failure prints both colours and the appearance.
                QVERIFY2(Rendering::contrastRatio(text, fill) >= 4.5,
                    qPrintable(QStringLiteral("%1 on %2 (%3)").arg(text.name(), fill.name(), dark ? "dark" : "light")));
            }
        }
        QApplication::setPalette(light);
    }

    // The icon cannot be written: the alert shows, the sheet and its input
    // stay, and nothing is added or changed.
    void failedIconWrite()
    {
        ContentFixture f;
        QTemporaryDir files;
        // Mail is added with a red icon while the icon folder can still be written.
        f.included.addIncludedApp(QStringLiteral("Mail"), QStringLiteral("m"), QStringLiteral("/m"), pngBytes(Qt::red));
        const MyIncludedApps mail = f.included.includedApps().first();
        // Its icon file and then the whole .vantrel directory are removed, and a plain file takes
        // the directory's name, so from here on no icon can be written.
        QFile::remove(f.home.filePath(QStringLiteral(".vantrel/icons/Mail.png")));
        QDir(f.home.filePath(QStringLiteral(".vantrel"))).removeRecursively();
        blockIconFolder(f.home);
        // Capturing starts here, so the two lines checked at the end come from the two saves
        // below.
        CapturedOutput output;

        PresentedForm<AddWebsiteFormView> website(f.services());
        website.form->iconRow()->uploadButton()->click();
        f.chooseIcon(writeFile(files, QStringLiteral("a.png"), pngBytes(Qt::green)));
        website.form->nameField()->setText(QStringLiteral("News"));
        website.form->urlField()->setText(QStringLiteral("news.example"));
        website.form->addButton()->click();
        // The add fails on writing the icon: the alert shows, the input is kept, and only Mail is
        // pinned.
        QVERIFY(openAlert(website.form));
        QVERIFY(website.form->isVisible());
        QCOMPARE(website.form->nameField()->text(), QStringLiteral("News"));
        QCOMPARE(f.pinnedNames(), QStringList{"Mail"});
        // The website form is dismissed before the edit form opens.
        website.form->dismiss();

        PresentedForm<EditAppFormView> edit(f.services(), mail.id);
        edit.form->iconRow()->uploadButton()->click();
        f.chooseIcon(writeFile(files, QStringLiteral("b.png"), pngBytes(Qt::blue)));
        edit.form->nameField()->setText(QStringLiteral("Post"));
        edit.form->saveButton()->click();
        QVERIFY(openAlert(edit.form));
        QVERIFY(edit.form->isVisible());
        // The failed edit leaves Mail's record equal to what it was, name included.
        QCOMPARE(f.included.includedApps(), QList<MyIncludedApps>{mail});
        // One line per failed save, the first reporting that the icons directory could not be
        // created.
        QCOMPARE(output.lines().size(), 2);
        QVERIFY(output.lines().first().startsWith(QStringLiteral("Failed to create Vantrel icons directory: ")));
    }

    // A new icon is written under the new name; the old file stays.
    void editWithNewIcon()
    {
        ContentFixture f;
        QTemporaryDir files;
        // The app starts with a red icon written under its old name.
        f.included.addIncludedApp(QStringLiteral("Website: Old"), QStringLiteral("website"),
            QStringLiteral("old.example"), pngBytes(Qt::red));
        const MyIncludedApps old = f.included.includedApps().first();
        PresentedForm<EditAppFormView> edit(f.services(), old.id);
        edit.form->iconRow()->uploadButton()->click();
        f.chooseIcon(writeFile(files, QStringLiteral("new.png"), pngBytes(Qt::blue)));
        edit.form->nameField()->setText(QStringLiteral("Website: New"));
        edit.form->saveButton()->click();
        QVERIFY(!edit.form->isVisible());
        const MyIncludedApps updated = f.included.includedApps().first();
        // The new icon path is built from the new name under .vantrel/icons in the fixture's home.
        QCOMPARE(updated.iconPath,
            std::optional<QString>(f.home.filePath(QStringLiteral(".vantrel/icons/Website: New.png"))));
        QVERIFY(QFile::exists(*old.iconPath));
        // Only the name changed, so the URL is kept.
        QCOMPARE(updated.filePath, QStringLiteral("old.example"));
    }

    // The chooser answers after the form is gone: nothing happens.
    void lateIconAnswerIsDropped()
    {
        ContentFixture f;
        QTemporaryDir files;
        const QString path = writeFile(files, QStringLiteral("late.png"), pngBytes(Qt::red));
        {
            // The click starts the chooser; leaving this scope destroys the presenter and the form
            // with it.
            PresentedForm<AddWebsiteFormView> sheet(f.services());
            sheet.form->iconRow()->uploadButton()->click();
        }
        // The chooser answers only now, when there is no form left to take the file.
        f.chooseIcon(path);
        QVERIFY(f.included.includedApps().isEmpty());
    }
};

VANTREL_TEST(IconFormsTest)
#include "IconFormsTest.moc"

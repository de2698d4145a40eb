#include "ContentFixture.h"

#include "custom_contents/AddFolderSheetView.h"
#include "custom_contents/AddWebsiteFormView.h"
#include "custom_contents/ComponentSettingsSheetView.h"
#include "custom_contents/Custom_ContentSettings.h"
#include "custom_contents/EditAppFormView.h"
#include "kit/controls/FocusRing.h"
#include "kit/pages/KitAccessibility.h"
#include "support/RingWalk.h"
#include "support/TestRegistry.h"

#include <QTest>

#include <functional>

namespace {

// A fixture with pinned applications, a spacer, a hidden
// application and a folder: every kind of row the page lists.
void fill(ContentFixture &f)
{
    f.included.addIncludedApp(QStringLiteral("Mail"), QStringLiteral("org.example.Mail"));
    f.included.addIncludedApp(QStringLiteral("Notes"), QStringLiteral("org.example.Notes"));
    f.included.addSpacer();
    f.excluded.addExcludedApp(QStringLiteral("Terminal"));
    f.folders.addFolder(QStringLiteral("Downloads"), f.home.path(), QStringLiteral("blue"));
}

// A sheet presented over a window.
struct Presented {
    QWidget presenter;
    QWidget *sheet = nullptr;

    explicit Presented(const std::function<QDialog *(QWidget *presenter)> &make)
    {
        presenter.resize(900, 650);
        presenter.show();
        QDialog *dialog = make(&presenter);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
        sheet = dialog;
    }
};

} // namespace

// The Dock Content tab and its sheets as a keyboard user and a screen-reader
// user meet them: Tab reaches every control that acts (adding, editing and
// removing content included) and rings it wherever it scrolls, and the
// reader names every control and every row of the lists.
class ContentAccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        KitAccessibility::install();
        FocusRing::install();
    }

    // Shorter than the page, so that Tab scrolls its last stops into view.
    void dockContentPage()
    {
        ContentFixture f;
        fill(f);
        HostWindow host(f.popover, QSize(900, 600));
        auto *page = new Custom_ContentSettings(f.services(), &host.window);
        page->resize(host.window.size());
        host.window.show();
        const QStringList found = RingWalk::keyboardAndReaderFaults(&host.window);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }

    void componentSheets_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("Time & Date") << 0;
        QTest::newRow("Launchpad") << 1;
        QTest::newRow("Trash Can") << 2;
        QTest::newRow("Folders") << 3;
        QTest::newRow("Notifications") << 4;
    }
    void componentSheets()
    {
        QFETCH(int, index);
        ContentFixture f;
        fill(f);
        ContentServices services = f.services();
        services.componentPage = ContentServices::componentPages(f.panes());
        Presented presented(
            [&](QWidget *presenter) { return new ComponentSettingsSheetView(index, services, presenter); });
        QCOMPARE(QAccessible::queryAccessibleInterface(presented.sheet)->text(QAccessible::Name),
            static_cast<ComponentSettingsSheetView *>(presented.sheet)->title());
        const QStringList found = RingWalk::keyboardAndReaderFaults(presented.sheet);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }

    void forms_data()
    {
        QTest::addColumn<std::function<QDialog *(ContentFixture &, QWidget *)>>("make");
        QTest::newRow("add folder") << std::function<QDialog *(ContentFixture &, QWidget *)>(
            [](ContentFixture &f, QWidget *presenter) { return new AddFolderSheetView(f.services(), presenter); });
        QTest::newRow("add website") << std::function<QDialog *(ContentFixture &, QWidget *)>(
            [](ContentFixture &f, QWidget *presenter) { return new AddWebsiteFormView(f.services(), presenter); });
        QTest::newRow("edit item") << std::function<QDialog *(ContentFixture &, QWidget *)>(
            [](ContentFixture &f, QWidget *presenter) {
                return new EditAppFormView(f.services(), f.included.includedApps().first().id, presenter);
            });
    }
    void forms()
    {
        QFETCH(std::function<QDialog *(ContentFixture &, QWidget *)>, make);
        ContentFixture f;
        fill(f);
        Presented presented([&](QWidget *presenter) { return make(f, presenter); });
        QVERIFY(!QAccessible::queryAccessibleInterface(presented.sheet)->text(QAccessible::Name).isEmpty());
        const QStringList found = RingWalk::keyboardAndReaderFaults(presented.sheet);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
    }
};

VANTREL_TEST(ContentAccessibilityTest)
#include "ContentAccessibilityTest.moc"

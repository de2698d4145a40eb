/*
 * Opens the component settings sheet for each component index and checks what it shows. For each
 * index the test checks the sheet's title, its on/off button, the folder list, any embedded
 * settings page and its dividers. It also checks that the button writes its flag and follows
 * outside writes, and that the Launchpad flag pins and unpins an entry. Last, it checks that an
 * open popover list takes Escape and clicks before the sheet does, and is dismissed when the sheet
 * is destroyed. Every check runs on a `ContentFixture`, whose fake scheduler moves time only when
 * the test advances it.
 */
#include "ContentFixture.h"

#include "custom_contents/ComponentSettingsSheetView.h"
#include "custom_contents/ComponentToggleButton.h"
#include "custom_contents/FolderSettings.h"
#include "kit/controls/Divider.h"
#include "platform/settings/KeyNotifier.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// The flag of component 1; writing it pins or unpins the Launchpad entry.
const QString launchpadKey = QStringLiteral("CustomDockShowLaunchpad");

// Keeps the presenting window and the sheet together, so the sheet, parented to `presenter`, is
// destroyed with this struct.
struct Sheet {
    QWidget presenter;
    ComponentSettingsSheetView *view;

    Sheet(ContentFixture &f, int index)
    {
        presenter.resize(900, 650);
        presenter.show();
        ContentServices services = f.services();
        // The sheet gets its embedded pages from this member, so it is filled from the fixture's
        // pane services before the sheet is built.
        services.componentPage = ContentServices::componentPages(f.panes());
        view = new ComponentSettingsSheetView(index, services, &presenter);
        // `open()` shows the sheet at once, so the checks can run straight after construction.
        view->open();
    }
};

} // namespace

class ComponentSheetTest : public QObject {
    Q_OBJECT
private slots:
    // One row per index. `toggle` says whether there is an on/off button, `folders` whether the
    // folder list is embedded, and `page` names the settings class embedded under the switch, or
    // is empty for none.
    void contentByIndex_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("toggle");
        QTest::addColumn<bool>("folders");
        QTest::addColumn<QString>("page");
        QTest::newRow("0") << 0 << "Time & Date" << true << false << "TimeSettings";
        QTest::newRow("1") << 1 << "Launchpad" << true << false << "";
        QTest::newRow("2") << 2 << "Trash Can" << true << false << "TrashSettings";
        QTest::newRow("3") << 3 << "Folders" << false << true << "";
        QTest::newRow("4") << 4 << "Notifications" << true << false << "NotificationSettings";
        // Indexes past the last component, and negative ones, give a placeholder sheet with no
        // controls.
        QTest::newRow("5") << 5 << "Unknown Component" << false << false << "";
        QTest::newRow("-1") << -1 << "Unknown Component" << false << false << "";
    }

    void contentByIndex()
    {
        QFETCH(int, index);
        QFETCH(QString, title);
        QFETCH(bool, toggle);
        QFETCH(bool, folders);
        QFETCH(QString, page);
        ContentFixture f;
        Sheet sheet(f, index);
        // The sheet keeps this size whatever the 900 by 650 presenter measures.
        QCOMPARE(sheet.view->size(), QSize(650, 500));
        QCOMPARE(sheet.view->title(), title);
        QStringList texts;
        for (QLabel *label : sheet.view->findChildren<QLabel *>())
            texts << label->text();
        QVERIFY(texts.contains(title));
        QCOMPARE(bool(sheet.view->toggleButton()), toggle);
        QCOMPARE(bool(sheet.view->findChild<FolderSettings *>()), folders);
        // The fallback text appears exactly when the sheet has neither a switch nor a folder list.
        QCOMPARE(texts.contains(QStringLiteral("No settings available.")), !toggle && !folders);
        // The page the component embeds under its switch.
        QList<QWidget *> pages;
        QStringList pageNames;
        // Embedded pages are found by class name: anything ending in "Settings" except the folder
        // list, so a new page class must keep that suffix to be counted.
        for (QWidget *child : sheet.view->findChildren<QWidget *>()) {
            const QString name = QString::fromLatin1(child->metaObject()->className());
            if (name.endsWith(QLatin1String("Settings")) && name != QLatin1String("FolderSettings")) {
                pages << child;
                pageNames << name;
            }
        }
        QCOMPARE(pageNames, page.isEmpty() ? QStringList() : QStringList{page});
        // The header's divider, and one under the switch.
        qsizetype dividers = 0;
        for (Divider *divider : sheet.view->findChildren<Divider *>())
            dividers += pages.isEmpty() || !pages.first()->isAncestorOf(divider);
        QCOMPARE(dividers, toggle ? 2 : 1);
    }

    void toggleFlipsTheFlag()
    {
        ContentFixture f;
        Sheet sheet(f, 0);
        ComponentToggleButton *toggle = sheet.view->toggleButton();
        QCOMPARE(toggle->text(), QStringLiteral("Disable"));
        toggle->click();
        // Clicking while the flag is unset stores false, so the flag's default counts as on.
        QCOMPARE(f.defaults.value(QStringLiteral("CustomDockShowTime")), QVariant(false));
        QCOMPARE(toggle->text(), QStringLiteral("Enable"));
        // A write from outside updates the label as well.
        f.defaults.setValue(QStringLiteral("CustomDockShowTime"), true);
        QCOMPARE(toggle->text(), QStringLiteral("Disable"));
    }

    // On a first run the flag reads true with nothing pinned: the first
    // click only switches it off, the second pins Launchpad. Writing the
    // default over an unset key is no change.
    void launchpadFollowsChangesNotTheOpeningValue()
    {
        ContentFixture f;
        Sheet sheet(f, 1);
        QVERIFY(f.included.includedApps().isEmpty());
        f.defaults.setValue(launchpadKey, true);
        // Writing true over the unset key is the same value as its default, so nothing gets
        // pinned.
        QVERIFY(f.included.includedApps().isEmpty());

        sheet.view->toggleButton()->click();
        QVERIFY(f.included.includedApps().isEmpty());
        sheet.view->toggleButton()->click();
        QCOMPARE(f.pinnedNames(), QStringList{"Launchpad"});
        const MyIncludedApps pinned = f.included.includedApps().first();
        QCOMPARE(pinned.bundleIdentifier, QStringLiteral("com.apple.launchpad.launcher"));
        QCOMPARE(pinned.filePath, QStringLiteral("/System/Applications/Launchpad.app"));
        // The pinned entry has no icon path.
        QVERIFY(!pinned.iconPath);

        // A preset or an imported theme writing the key while the page shows counts too.
        f.defaults.setValue(launchpadKey, true);
        QCOMPARE(f.pinnedNames(), QStringList{"Launchpad"});
        f.defaults.remove(launchpadKey);
        // Removing the key falls back to the default, true, so the pinned entry stays.
        QCOMPARE(f.pinnedNames(), QStringList{"Launchpad"});
        f.defaults.setValue(launchpadKey, false);
        QVERIFY(f.included.includedApps().isEmpty());
    }

    void launchpadOffRemovesOnlyTheFirstExactName()
    {
        ContentFixture f;
        for (const char *name : {"launchpad", "Launchpad", "Mail", "Launchpad"})
            f.included.addIncludedApp(QString::fromLatin1(name), QString(), QString());
        const QUuid last = f.included.includedApps().last().id;
        Sheet sheet(f, 1);
        sheet.view->toggleButton()->click();
        // With names "launchpad", "Launchpad", "Mail", "Launchpad", turning off removes only the
        // second, because the match is case-sensitive and stops at the first hit.
        QCOMPARE(f.pinnedNames(), QStringList({"launchpad", "Mail", "Launchpad"}));
        // The id check shows the trailing duplicate is the one kept.
        QCOMPARE(f.included.includedApps().last().id, last);
    }

    void launchpadOffWithNonePinnedWritesNothing()
    {
        ContentFixture f;
        f.included.addIncludedApp(QStringLiteral("Mail"), QString(), QString());
        Sheet sheet(f, 1);
        QSignalSpy changes(f.defaults.notifier(QStringLiteral("includedApps")), &KeyNotifier::changed);
        sheet.view->toggleButton()->click();
        // The spy watches the stored list's key; a count of 0 means nothing was written.
        QCOMPARE(changes.count(), 0);
        QCOMPARE(f.pinnedNames(), QStringList{"Mail"});
    }

    // With a list open, a click anywhere or Escape only closes the list.
    void openListTakesEscapeAndClicks()
    {
        ContentFixture f;
        Sheet sheet(f, 2);
        auto *list = new QLabel(QStringLiteral("list"));
        // The list is shown in the component popover, above the sheet.
        f.componentPopover.present(list, QSizeF(200, 120), QPointF(40, 40));
        QTest::keyClick(sheet.view, Qt::Key_Escape);
        // Fake time moves only when the test advances it, so 50 ms is given for the dismissal to
        // complete.
        f.scheduler.advance(50ms);
        QVERIFY(!f.componentPopover.isPresented());
        QVERIFY(sheet.view->isVisible());

        f.componentPopover.present(new QLabel(QStringLiteral("list")), QSizeF(200, 120), QPointF(40, 40));
        // The close button lies under the list's clear layer.
        QAbstractButton *close = nullptr;
        for (QAbstractButton *button : sheet.view->findChildren<QAbstractButton *>()) {
            if (button->accessibleName() == QLatin1String("Close"))
                close = button;
        }
        QVERIFY(close);
        // The click is sent to the window at the Close button's spot, so it lands on whatever lies
        // on top there.
        QTest::mouseClick(
            sheet.view->windowHandle(), Qt::LeftButton, {}, close->mapTo(sheet.view, close->rect().center()));
        f.scheduler.advance(50ms);
        QVERIFY(!f.componentPopover.isPresented());
        QVERIFY(sheet.view->isVisible());

        QTest::keyClick(sheet.view, Qt::Key_Escape);
        // With no list open, Escape closes the sheet itself.
        QVERIFY(!sheet.view->isVisible());
    }

    // A list an embedded page left open goes with the sheet.
    void closingTakesTheListAlong()
    {
        ContentFixture f;
        auto *sheet = new Sheet(f, 0);
        f.componentPopover.present(new QLabel(QStringLiteral("list")), QSizeF(200, 120), QPointF(40, 40));
        // Destroying the sheet must dismiss the popover and drop its content, even though the list
        // was not made by the sheet.
        delete sheet;
        QVERIFY(!f.componentPopover.isPresented());
        QVERIFY(!f.componentPopover.content());
    }
};

VANTREL_TEST(ComponentSheetTest)
#include "ComponentSheetTest.moc"

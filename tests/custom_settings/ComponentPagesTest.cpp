/*
 * Checks the time, notifications and trash settings pages, each built through makePage and shown
 * 600 wide. Tests read first-use defaults, watch the clock rows follow the stored style, and drive
 * each dropdown list through the shared checkListCase helper with the fixture's componentPopover,
 * whose presented state and scale tell whether a list is open. Others cover colour storage, ids
 * outside a list, a list that outlives its page and scrolling to the highlight, and each page is
 * rendered to image files light and dark, closed and with a list open.
 */
#include "PageFixture.h"

#include "custom_settings/DropdownList.h"
#include "custom_settings/NotificationSettings.h"
#include "custom_settings/StoredColorPicker.h"
#include "custom_settings/TimeSettings.h"
#include "custom_settings/TrashSettings.h"
#include "items/SettingsKeys.h"
#include "kit/controls/CompactSlider.h"
#include "kit/controls/CustomSegmentedPicker.h"
#include "kit/controls/ToggleSwitch.h"
#include "kit/popovers/DropdownButton.h"
#include "kit/popovers/DropdownHighlight.h"
#include "platform/look/Appearance.h"
#include "platform/look/Palette.h"
#include "support/Rendering.h"
#include "support/TestRegistry.h"

#include "kit/popovers/PopoverHost.h"

#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace std::chrono_literals;

namespace {

// Selects which page makePage builds; it is declared as a metatype below so it can be a data
// column.
enum class Page { time, notifications, trash };

// Builds the page with the fixture's services, unshown and with no parent.
std::unique_ptr<QWidget> makePage(PageFixture &fixture, Page page)
{
    switch (page) {
    case Page::time:
        return std::make_unique<TimeSettings>(fixture.services());
    case Page::notifications:
        return std::make_unique<NotificationSettings>(fixture.services());
    case Page::trash:
        return std::make_unique<TrashSettings>(fixture.services());
    }
    // Reached only for a value outside the enum.
    return nullptr;
}

// What the sheet shows around a page: a window of its width.
std::unique_ptr<QWidget> shown(PageFixture &fixture, Page page)
{
    auto widget = makePage(fixture, page);
    // The height comes from the page's own size hint, so the window fits all its rows.
    widget->resize(600, widget->sizeHint().height());
    widget->show();
    return widget;
}

} // namespace

// Needed for QTest::addColumn<Page> and QFETCH to carry the enum.
Q_DECLARE_METATYPE(Page)

class ComponentPagesTest : public QObject {
    Q_OBJECT
private slots:
    void firstUseShowsTheDefaults()
    {
        PageFixture fixture;
        auto time = shown(fixture, Page::time);
        QCOMPARE(control<CustomSegmentedPicker>(time.get(), "Clock Style")->selection(), QStringLiteral("digital"));
        QVERIFY(control<ToggleSwitch>(time.get(), "Show Date")->isChecked());
        for (const char *off :
            { "Italic", "Uppercase", "Text Shadow", "Use Colon (:) as Time Separator", "12-Hour Time Format" })
            QVERIFY2(!control<ToggleSwitch>(time.get(), off)->isChecked(), off);
        QCOMPARE(control<DropdownButton>(time.get(), "Font Weight")->text(), QStringLiteral("Regular"));
        QCOMPARE(control<DropdownButton>(time.get(), "Font Design")->text(), QStringLiteral("Default"));
        // Value texts are formatted per slider: a whole number here, one decimal for letter
        // spacing.
        QCOMPARE(control<CompactSlider>(time.get(), "Font Size Adjustment")->valueText(), QStringLiteral("0"));
        QCOMPARE(control<CompactSlider>(time.get(), "Letter Spacing")->valueText(), QStringLiteral("0.0"));
        QCOMPARE(control<StoredColorPicker>(time.get(), "Text Color")->color(), QColor(Qt::white));

        auto badges = shown(fixture, Page::notifications);
        QCOMPARE(control<CustomSegmentedPicker>(badges.get(), "Badge Size")->selection(), QStringLiteral("Medium"));
        QCOMPARE(control<DropdownButton>(badges.get(), "Badge Alignment")->text(), QStringLiteral("Top Right"));
        QCOMPARE(control<DropdownButton>(badges.get(), "Background Color")->text(), QStringLiteral("Red"));
        for (const char *off : { "Border", "Bold Font Weight", "Square Badge Icon" })
            QVERIFY2(!control<ToggleSwitch>(badges.get(), off)->isChecked(), off);
        QVERIFY(badges->findChild<QLabel *>()); // the rows' own labels come first
        QStringList texts;
        // Only labels directly under the page are collected, skipping those inside rows, which
        // leaves the footnote.
        for (const QLabel *label : badges->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
            texts.append(label->text());
        QCOMPARE(texts, QStringList { "Notifications update every 10 seconds" });

        auto trash = shown(fixture, Page::trash);
        QVERIFY(control<ToggleSwitch>(trash.get(), "Show Background")->isChecked());
        QCOMPARE(control<DropdownButton>(trash.get(), "Trash Icon")->text(), QStringLiteral("Minimalist"));
        QCOMPARE(control<DropdownButton>(trash.get(), "Background Theme")->text(), QStringLiteral("Dark"));
        auto *size = control<CompactSlider>(trash.get(), "Trash Can Size");
        // The trash size slider shows its default with one decimal and its value with two.
        QCOMPARE(size->defaultText(), QStringLiteral("Default: 0.6"));
        QCOMPARE(size->valueText(), QStringLiteral("0.60"));
    }

    void clockRowsFollowTheStyle_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("rows");
        // digital shows all 12 rows; analog and a differently cased Digital both leave only the
        // Clock Style row, so the match is exact and case-sensitive.
        QTest::newRow("digital") << "digital" << 12;
        QTest::newRow("analog") << "analog" << 1;
        QTest::newRow("any other text") << "Digital" << 1;
    }

    void clockRowsFollowTheStyle()
    {
        QFETCH(QString, style);
        QFETCH(int, rows);
        PageFixture fixture;
        auto page = shown(fixture, Page::time);
        // The page starts digital whatever style the data row tests.
        QCOMPARE(shownRows(page.get()).size(), 12);
        fixture.defaults.setValue(Keys::customDockClockStyle.key(), style);
        QCOMPARE(shownRows(page.get()).size(), rows);
        QCOMPARE(shownRows(page.get()).first(), QStringLiteral("Clock Style"));
        // Every row shown keeps the divider under it, and no other.
        int dividers = 0;
        // Direct children that are not SettingsRow count as dividers, and the visible ones must
        // number one per shown row.
        for (const QWidget *child : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            dividers += !qobject_cast<const SettingsRow *>(child) && child->isVisibleTo(page.get());
        QCOMPARE(dividers, rows);
    }

    void listsStoreTheChosenRow_data()
    {
        // highlight is the id lit when the list opens, chosen the id then confirmed or -1 for
        // Escape, and result the button text afterwards; size and offset are handed on with the
        // rest to checkListCase.
        QTest::addColumn<Page>("page");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("highlight");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<QPointF>("offset");

        const QString weight = Keys::customDockTimeFontWeight.key();
        const QString design = Keys::customDockTimeFontDesign.key();
        const QSizeF time(220, 420);
        const QPointF timeOffset(-230, -210);
        QTest::newRow("weight, nothing stored")
            << Page::time << "Font Weight" << weight << QString() << 1 << 3 << "Bold" << time << timeOffset;
        QTest::newRow("weight, Escape") << Page::time << "Font Weight" << weight << "Bold" << 3 << -1 << "Bold" << time
                                        << timeOffset;
        // An unknown stored name opens on row 0 and stays on the button as stored until Light is
        // chosen.
        QTest::newRow("weight, unknown") << Page::time << "Font Weight" << weight << "Black" << 0 << 0 << "Light"
                                         << time << timeOffset;
        QTest::newRow("design, last row")
            << Page::time << "Font Design" << design << "Rounded" << 3 << 3 << "Rounded" << time << timeOffset;
        // Matching is case-sensitive: serif opens on row 0, and choosing row 1 stores Serif.
        QTest::newRow("design, other case")
            << Page::time << "Font Design" << design << "serif" << 0 << 1 << "Serif" << time << timeOffset;

        const QString corner = Keys::customDockNotificationBadgePosition.key();
        const QString colour = Keys::customDockNotificationBadgeColor.key();
        QTest::newRow("corner, nothing stored") << Page::notifications << "Badge Alignment" << corner << QString() << 1
                                                << 2 << "Bottom Right" << QSizeF(280, 420) << QPointF(-310, -230);
        // White is highlighted at id 7, and Escape leaves it stored.
        QTest::newRow("colour, last row") << Page::notifications << "Background Color" << colour << "White" << 7 << -1
                                          << "White" << QSizeF(280, 200) << QPointF(-310, -120);
        QTest::newRow("colour, unknown") << Page::notifications << "Background Color" << colour << "Purple" << 0 << 5
                                         << "Pink" << QSizeF(280, 200) << QPointF(-310, -120);

        const QString image = Keys::customDockTrashIcon.key();
        const QString theme = Keys::customDockTrashBackgroundTheme.key();
        const QSizeF trash(280, 420);
        // Return on the row that is already highlighted stores the same name again.
        QTest::newRow("image, Return keeps it") << Page::trash << "Trash Icon" << image << "Windows 95" << 5 << 5
                                                << "Windows 95" << trash << QPointF(-310, -240);
        QTest::newRow("image, parentheses") << Page::trash << "Trash Icon" << image << QString() << 0 << 7
                                            << "Cartoon 3D (Empty)" << trash << QPointF(-310, -240);
        // An unknown theme opens on Dark at row 1, the same row as when nothing is stored, not on
        // row 0 as in the lists above.
        QTest::newRow("theme, unknown opens on Dark") << Page::trash << "Background Theme" << theme << "Neon" << 1 << -1
                                                      << "Neon" << trash << QPointF(-310, -210);
        QTest::newRow("theme, nothing stored") << Page::trash << "Background Theme" << theme << QString() << 1 << 6
                                               << "Firestorm" << trash << QPointF(-310, -210);
    }

    // Opening highlights the stored value; Return stores the highlighted row
    // and Escape nothing, and either closes the list.
    void listsStoreTheChosenRow()
    {
        QFETCH(Page, page);
        QFETCH(QString, row);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(int, highlight);
        QFETCH(int, chosen);
        QFETCH(QString, result);
        QFETCH(QSizeF, size);
        QFETCH(QPointF, offset);

        PageFixture fixture;
        if (!stored.isNull())
            fixture.defaults.setValue(key, stored);
        auto widget = shown(fixture, page);
        // The button shows whatever text is stored, even a name the list doesn't have.
        if (!stored.isNull())
            QCOMPARE(control<DropdownButton>(widget.get(), row)->text(), stored);
        // All popover checks and key presses for this case are done by the shared checkListCase
        // helper with the fixture's component popover.
        checkListCase(fixture, widget.get(), fixture.componentPopover,
            { row, key, stored, highlight, chosen, result, size, offset });
        QCOMPARE(control<DropdownButton>(widget.get(), row)->text(), result);
    }

    void textColourLoadsAndStores_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QColor>("shown");
        QTest::addColumn<QString>("afterShowing");
        QTest::newRow("nothing stored") << QString() << QColor(Qt::white) << "(absent)";
        // Lower-case text is rewritten in upper case, but the white default written in lower case
        // stays.
        QTest::newRow("lower case comes back upper case") << "#ff8000" << QColor(255, 128, 0) << "#FF8000";
        QTest::newRow("white as written") << "#ffffff" << QColor(Qt::white) << "#ffffff";
        // Text that isn't a colour shows white and is not overwritten.
        QTest::newRow("unreadable text stays") << "orange" << QColor(Qt::white) << "orange";
    }

    void textColourLoadsAndStores()
    {
        QFETCH(QString, stored);
        QFETCH(QColor, shown);
        QFETCH(QString, afterShowing);
        PageFixture fixture;
        const QString key = Keys::customDockTimeColor.key();
        if (!stored.isNull())
            fixture.defaults.setValue(key, stored);
        // The qualified name reaches the helper, because the local QColor called shown hides it.
        auto page = ::shown(fixture, Page::time);
        auto *picker = control<StoredColorPicker>(page.get(), "Text Color");
        QCOMPARE(picker->color(), shown);
        QCOMPARE(fixture.defaults.stringValue(key, QStringLiteral("(absent)")), afterShowing);

        // Opacity is not stored; a colour outside sRGB is stored as the nearest sRGB colour.
        picker->setColor(QColor(10, 20, 30, 128));
        // 10, 20 and 30 are 0x0A, 0x14 and 0x1E; the alpha of 128 is not stored.
        QCOMPARE(fixture.defaults.stringValue(key, {}), QStringLiteral("#0A141E"));
        picker->setColor(QColor::fromRgbF(1.25f, -0.25f, 0.5f));
        // Components are clamped to 0 to 1: 1.25 gives FF, -0.25 gives 00, and 0.5 × 255 = 127.5
        // rounds to 128, which is 80.
        QCOMPARE(fixture.defaults.stringValue(key, {}), QStringLiteral("#FF0080"));
        picker->setColor(QColor());
        // An invalid colour stores the white default in lower case.
        QCOMPARE(fixture.defaults.stringValue(key, {}), QStringLiteral("#ffffff"));
    }

    void idsOutsideAList()
    {
        PageFixture fixture;
        PopoverState &popover = fixture.componentPopover;
        auto time = shown(fixture, Page::time);
        // Opens the font weight list in the shared popover.
        control<DropdownButton>(time.get(), "Font Weight")->click();
        // Selecting an id outside the weight list leaves the popover at full scale.
        static_cast<TimeSettings *>(time.get())->fontWeightList().select(5);
        QCOMPARE(popover.scale(), 1.0);
        // A second page uses the same popover state, so its list replaces the first one.
        auto trash = shown(fixture, Page::trash);
        control<DropdownButton>(trash.get(), "Trash Icon")->click();
        // On an id outside it the trash icon list goes to hidden scale, but stores nothing.
        static_cast<TrashSettings *>(trash.get())->trashIconList().select(8);
        QCOMPARE(popover.scale(), PopoverState::hiddenScale);
        QVERIFY(!fixture.defaults.contains(Keys::customDockTrashIcon.key()));
    }

    // The sheet may close the page while its list is open.
    void aListOutlivingItsPageDoesNothing()
    {
        PageFixture fixture;
        PopoverState &popover = fixture.componentPopover;
        auto page = shown(fixture, Page::trash);
        control<DropdownButton>(page.get(), "Trash Icon")->click();
        // A QPointer shows that the list survives when the page is destroyed under it.
        const QPointer<QWidget> list = popover.content();
        page.reset();
        QVERIFY(list);
        // Keys sent to the orphaned list store nothing; Escape still closes it, which shows once
        // the 50 ms step runs.
        pressInList(popover, Qt::Key_Down);
        pressInList(popover, Qt::Key_Return);
        pressInList(popover, Qt::Key_Escape);
        QVERIFY(!fixture.defaults.contains(Keys::customDockTrashIcon.key()));
        fixture.scheduler.advance(50ms);
        QVERIFY(!popover.isPresented());
    }

    void aScrollingListKeepsItsHighlightInSight()
    {
        PageFixture fixture;
        // This name is id 7, as the list data above shows, so the list opens scrolled to keep that
        // row in sight, away from the first row.
        fixture.defaults.setValue(Keys::customDockTrashIcon.key(), QStringLiteral("Cartoon 3D (Empty)"));
        QWidget sheet;
        auto *layout = new QVBoxLayout(&sheet);
        auto *page = new TrashSettings(fixture.services());
        layout->addWidget(page);
        // The popover is hosted in the 650 by 700 sheet, where the list arrives as a scroll area.
        PopoverHost host(fixture.componentPopover, &sheet);
        sheet.resize(650, 700);
        sheet.show();
        control<DropdownButton>(page, "Trash Icon")->click();
        auto *area = qobject_cast<QScrollArea *>(fixture.componentPopover.content());
        QVERIFY(area);
        // Lets the list lay out and scroll before anything is measured.
        QCoreApplication::processEvents();
        QScrollBar *bar = area->verticalScrollBar();
        const QList<DropdownItem *> rows = area->widget()->findChildren<DropdownItem *>();
        // A row counts as in sight only when its whole rectangle lies inside the viewport.
        const auto inSight = [&](const DropdownItem *row) {
            return area->viewport()->rect().contains(QRect(row->mapTo(area->viewport(), QPoint()), row->size()));
        };
        QVERIFY(bar->maximum() > 0);
        QVERIFY(!inSight(rows.first()) && inSight(rows.last()));
        // Seven Up presses move the highlight from 7 to 0, which must scroll the first row into
        // sight.
        for (int id = 7; id > 0; --id)
            pressInList(fixture.componentPopover, Qt::Key_Up);
        QVERIFY(inSight(rows.first()));
    }

    void rendersLightAndDark()
    {
        PageFixture fixture;
        for (const bool dark : { false, true }) {
            // Forces the light or dark appearance for everything rendered in this pass; the
            // override is cleared after the loops.
            Appearance::setOverride(dark);
            const QString scheme = dark ? QStringLiteral("dark") : QStringLiteral("light");
            for (const auto &[page, name, list] : { std::tuple { Page::time, "time", "Font Design" },
                     std::tuple { Page::notifications, "notifications", "Background Color" },
                     std::tuple { Page::trash, "trash", "Trash Icon" } }) {
                QWidget sheet;
                sheet.setAutoFillBackground(true);
                QPalette background = sheet.palette();
                background.setColor(QPalette::Window, Palette::color(QStringLiteral("NewBackground")));
                sheet.setPalette(background);
                auto *layout = new QVBoxLayout(&sheet);
                layout->setContentsMargins(24, 24, 24, 24);
                // release hands the page to the layout, which parents it to the sheet, so it is
                // freed with the sheet at the end of each pass.
                QWidget *content = makePage(fixture, page).release();
                layout->addWidget(content);
                layout->addStretch();
                PopoverHost host(fixture.componentPopover, &sheet);
                // At least 500 high, more if the page needs it.
                sheet.resize(650, std::max(500, sheet.sizeHint().height()));
                sheet.show();
                // The host covers the whole sheet, so the open list can be drawn anywhere in it.
                host.setGeometry(sheet.rect());
                // The closed page is rendered and saved first; a null image fails the test.
                const QImage closed = renderToFile(&sheet, QStringLiteral("component-%1-%2").arg(name, scheme));
                QVERIFY(!closed.isNull());

                auto *button = control<DropdownButton>(content, list);
                button->click();
                // Deferred deletions run first, so widgets the click discarded are gone before the
                // animations settle and the open list is rendered.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                Rendering::settleAnimations(&host);
                renderToFile(&sheet, QStringLiteral("component-%1-list-%2").arg(name, scheme));
                // Resetting the shared popover keeps the next pass from starting with this list
                // open.
                fixture.componentPopover.setPresented(false);
                fixture.componentPopover.setContent(nullptr);
            }
        }
        Appearance::setOverride(std::nullopt);
    }
};

VANTREL_TEST(ComponentPagesTest)
#include "ComponentPagesTest.moc"

/*
 * Checks the presets page: the order and starting state of its four cards, the keys each card
 * writes, how the selection and the 100 ms clicked state follow clicks, card heights against their
 * text, the contrast of the descriptions, and the browse button. valueTable lists, key by key,
 * what each preset writes in card order. aCardWritesItsColumn seeds the keys a preset leaves alone
 * with values from untouched, clicks the card and reads every key back through storedValue, whose
 * read type follows the table's value. Timers run only when fixture.scheduler is advanced, which
 * lets the tests check states just before and at a deadline.
 */
#include "DockOnFakes.h"
#include "PageFixture.h"

#include "custom_settings/CustomDockView.h"
#include "custom_settings/Custom_MainContent.h"
#include "custom_settings/Custom_Presets.h"
#include "custom_settings/PresetCard.h"
#include "dock/window/AlwaysOnTopWindowManager.h"
#include "items/SettingsKeys.h"
#include "kit/style/KitFont.h"
#include "native/DockSettings.h"
#include "platform/look/Palette.h"
#include "platform/system/NotificationCenter.h"
#include "support/FakeScreens.h"
#include "support/KeyChanges.h"
#include "support/Rendering.h"
#include "support/TestRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTextLayout>

using namespace std::chrono_literals;

namespace {

// The values each preset writes, in the order macOS, Windows, Chrome OS,
// Vantrel; an invalid value leaves the key alone.
struct Row {
    // The key as stored; the four values follow the card order of cardsInTheirOrder.
    const char *key;
    QVariant macOS, windows, chromeOS, vantrel;
};

// An invalid QVariant: the preset in that column must leave the key as it was.
const QVariant none;
const QVariant yes(true);
const QVariant no(false);

// Gives a QString value, so storedValue reads the key as a string.
QVariant text(const char *value)
{
    return QString::fromLatin1(value);
}

// Gives a double even for whole numbers, so storedValue reads the key with doubleValue.
QVariant number(double value)
{
    return value;
}

// Built once on first call; it holds 40 keys, and counting the valid values per column gives the
// "written" numbers of aCardWritesItsColumn_data.
const QList<Row> &valueTable()
{
    static const QList<Row> rows {
        { "CustomDock", yes, yes, yes, yes },
        { "CustomDockPosition", text("Bottom Center"), text("Bottom Center"), text("Bottom Center"),
            text("Bottom Center") },
        { "CustomDockMirrorDisplay", yes, yes, yes, yes },
        { "CustomDockOffset", number(5), number(0), number(0), number(25) },
        { "CustomDockFullWidth", no, yes, yes, no },
        { "CustomDockWidthMultiplier", number(1), number(1), number(1), number(1) },
        { "CustomDockAppAlignment", text("Center"), text("Start"), text("Center"), text("Center") },
        { "CustomDockTimeAlignment", text("Center"), text("End"), text("End"), text("Center") },
        { "CustomDockOpenAppsIndicator", yes, yes, yes, yes },
        { "CustomDockShowBorderAroundDock", yes, no, no, yes },
        { "CustomDockOpacity", number(0.75), number(1.0), number(0.7), number(0.85) },
        { "CustomDockCornerRadius", number(16), number(0), number(32), number(48) },
        { "CustomDockAppSpacing", number(0), number(4), number(15), number(8) },
        { "CustomDockBackgroundColor", text("#212121"), text("#121212"), text("#121212"), text("#212121") },
        { "CustomDockBlendBackground", yes, no, no, no },
        { "CustomDockTimeColor", none, text("#ffffff"), text("#ffffff"), text("#ffffff") },
        { "CustomDockIconSize", number(64), number(48), number(48), number(52) },
        { "CustomDockIconHoverAnimation", text("Enlarge"), text("None"), text("Backdrop"), text("Shadow") },
        { "CustomDockIconHoverAnimationDuration", number(0.25), number(0), number(0.3), number(0.25) },
        { "CustomDockIconHoverBackdropShape", none, none, text("circle"), none },
        { "CustomDockCircularIcons", no, no, yes, yes },
        { "CustomDockShowTime", no, yes, yes, yes },
        { "CustomDockShowDate", no, yes, yes, yes },
        { "CustomDockShowLaunchpad", yes, yes, yes, yes },
        { "CustomDockShowTrash", yes, yes, yes, yes },
        { "CustomDockColonInsteadOfDot", none, yes, no, no },
        { "CustomDockShowPersistentAppsAfterOpen", no, no, no, no },
        { "CustomDockOnlyShowPersistentApps", no, no, no, no },
        { "CustomDockSeparatePersistentAndOpenAppsWithDivider", yes, no, no, yes },
        { "CustomDockTimeFontSizeAdjustment", none, number(0), number(-3), number(-3) },
        { "CustomDockTimeFontWeight", none, text("Light"), text("Light"), text("Light") },
        { "CustomDockTimeFontDesign", none, text("Default"), text("Default"), text("Rounded") },
        { "CustomDockTimeIsItalic", none, no, no, no },
        { "CustomDockTimeIsUppercase", none, no, no, no },
        { "CustomDockTimeLetterSpacing", none, number(1), number(1), number(1) },
        { "CustomDockTimeTextShadow", none, no, no, no },
        { "CustomDockOpenAppsIndicatorColor", text("#8e8e93"), text("#8e8e93"), text("#8e8e93"), text("#8e8e93") },
        { "CustomDockShowAppNameHoverLabel", yes, no, no, yes },
        { "CustomDockRectangularOpenAppsIndicator", no, no, no, no },
        { "CustomDockInvertedFocusedOpenAppsIndicator", no, no, yes, no },
    };
    return rows;
}

// A stored value that no preset writes, for every key of the table.
QVariant untouched(const QVariant &value)
{
    // The seed differs from every value a preset writes: a bool becomes its opposite, a number
    // 0.5, text "untouched".
    switch (value.typeId()) {
    case QMetaType::Bool:
        return !value.toBool();
    case QMetaType::Double:
        // Within every clock slider's range, and no preset's value.
        return 0.5;
    default:
        return QStringLiteral("untouched");
    }
}

// The default for a missing key differs from the expected value: a bool expected true reads false
// when absent, a double reads −999, text reads "(absent)", so a key never written fails the
// compare.
QVariant storedValue(UserDefaults &defaults, const QString &key, const QVariant &like)
{
    switch (like.typeId()) {
    case QMetaType::Bool:
        return defaults.boolValue(key, !like.toBool());
    case QMetaType::Double:
        return defaults.doubleValue(key, -999);
    default:
        return defaults.stringValue(key, QStringLiteral("(absent)"));
    }
}

// Finds a card by its preset title; nullptr when no card has that title.
PresetCard *card(const Custom_Presets &page, const QString &title)
{
    for (PresetCard *card : page.cards()) {
        if (card->preset().title == title)
            return card;
    }
    return nullptr;
}

// The height of a card's description wrapped at `width`, line by line.
qreal wrappedHeight(const QString &text, qreal width)
{
    // Uses the description's font, 14 pt light, and wraps at word boundaries or anywhere, so long
    // words still break within the width.
    QTextLayout layout(text, KitFont::system(14, QFont::Light));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    // Lines are created until the layout has no text left; each takes the full width and adds its
    // height.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        height += line.height();
    }
    layout.endLayout();
    return height;
}

} // namespace

class PresetsPageTest : public QObject {
    Q_OBJECT
private slots:
    void cardsInTheirOrder()
    {
        PageFixture fixture;
        Custom_Presets page(fixture.services());
        QStringList titles;
        for (const PresetCard *card : page.cards())
            titles.append(card->preset().title);
        // The titles come in this fixed order; selectedPreset is −1 until a card is clicked.
        QCOMPARE(titles, (QStringList { "macOS", "Windows", "Chrome OS", "Vantrel" }));
        QCOMPARE(page.selectedPreset(), -1);
        for (const PresetCard *card : page.cards()) {
            QVERIFY(!card->isSelected());
            // Every card starts unselected and drawn at a scale of 1.03.
            QCOMPARE(card->drawnScale(), 1.03);
        }
    }

    void aCardWritesItsColumn_data()
    {
        // column indexes the table, number is the selectedPreset expected afterwards, written the
        // count of valid values in that column.
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("written");
        // The first column has 10 invalid values among 40 keys, so 30 keys are written; the third
        // card has none and writes all 40.
        QTest::newRow("macOS") << "macOS" << 0 << 0 << 30;
        QTest::newRow("Windows") << "Windows" << 1 << 1 << 39;
        // number differs from column here and in the next row: the third card selects preset 3,
        // the fourth preset 2.
        QTest::newRow("Chrome OS") << "Chrome OS" << 2 << 3 << 40;
        QTest::newRow("Vantrel") << "Vantrel" << 3 << 2 << 39;
    }

    // Every key of its column, nothing else; the dock starts with the look.
    void aCardWritesItsColumn()
    {
        QFETCH(QString, title);
        QFETCH(int, column);
        QFETCH(int, number);
        QFETCH(int, written);
        PageFixture fixture;
        FakeScreens screens;
        DockOnFakes fakes(fixture.defaults, fixture.notifications, fixture.scheduler, screens);
        AlwaysOnTopWindowManager &manager = fakes.manager;
        QVERIFY(manager.dockWindows().isEmpty());

        // Pointers to members let row.*columns[column] read the clicked card's column.
        const QVariant Row::*columns[] = { &Row::macOS, &Row::windows, &Row::chromeOS, &Row::vantrel };
        // Only keys the clicked preset leaves alone are seeded; their seed type comes from the
        // second column, or the third where the second is invalid, as for the backdrop shape.
        for (const Row &row : valueTable()) {
            const QVariant &value = row.*columns[column];
            if (!value.isValid())
                fixture.defaults.setValue(
                    QString::fromLatin1(row.key), untouched(row.windows.isValid() ? row.windows : row.chromeOS));
        }
        // Two keys outside the table, set to check that clicking a preset keeps them.
        fixture.defaults.setValue(Keys::customDockRevealOnHover.key(), true);
        fixture.defaults.setValue(Keys::customDockTrashSize.key(), 0.7);

        Custom_Presets page(fixture.services());
        page.show();
        QStringList posted;
        // Collects the name of every notification posted after the click; disconnected at the end.
        const auto connection = QObject::connect(
            &fixture.notifications, &NotificationCenter::posted, [&](const QString &name) { posted.append(name); });
        QStringList keys { QStringLiteral("CustomDock") };
        for (const Row &row : valueTable())
            keys.append(QString::fromLatin1(row.key));
        // Watches CustomDock and every table key from here on, so only changes caused by the click
        // are recorded.
        const KeyChanges changes(fixture.defaults, keys);
        PresetCard *clicked = card(page, title);
        clicked->click();

        // CustomDock must be the first key the click changes.
        QCOMPARE(changes.keys().first(), QStringLiteral("CustomDock"));
        int count = 0;
        for (const Row &row : valueTable()) {
            const QString key = QString::fromLatin1(row.key);
            const QVariant &value = row.*columns[column];
            if (value.isValid()) {
                ++count;
                QCOMPARE(storedValue(fixture.defaults, key, value), value);
            } else {
                // A key the preset leaves alone must still hold its seed, read with the seed's
                // type.
                const QVariant kept = untouched(row.windows.isValid() ? row.windows : row.chromeOS);
                QCOMPARE(storedValue(fixture.defaults, key, kept), kept);
            }
        }
        QCOMPARE(count, written);
        QVERIFY(fixture.defaults.boolValue(Keys::customDockRevealOnHover.key(), false));
        QCOMPARE(fixture.defaults.doubleValue(Keys::customDockTrashSize.key(), 0), 0.7);

        QCOMPARE(page.selectedPreset(), number);
        QVERIFY(clicked->isSelected() && clicked->isClicked());
        // The clicked state lasts exactly 100 ms: still set after 99 ms, cleared at the 100th.
        fixture.scheduler.advance(99ms);
        QVERIFY(clicked->isClicked());
        fixture.scheduler.advance(1ms);
        QVERIFY(!clicked->isClicked());

        // Posted events and a zero-length advance of the fake clock come before the checks, so
        // work the click deferred has had its turn.
        QCoreApplication::sendPostedEvents();
        fixture.scheduler.advance(0ms);
        QCOMPARE(posted, QStringList { "ForceShowDock" });
        // No dock window existed before the click; exactly one exists after it.
        QCOMPARE(manager.dockWindows().size(), 1);
        QObject::disconnect(connection);
    }

    void theSelectionMovesWithTheClicks()
    {
        PageFixture fixture;
        Custom_Presets page(fixture.services());
        page.show();
        // Both clicks happen at the same fake time, so both clicked states end together after 100
        // ms.
        card(page, "Windows")->click();
        card(page, "Vantrel")->click();
        // The later click moves the selection to the fourth card's preset 2 and clears the earlier
        // card's selection.
        QCOMPARE(page.selectedPreset(), 2);
        QVERIFY(!card(page, "Windows")->isSelected());
        // Each card's click ends on its own timer.
        QVERIFY(card(page, "Windows")->isClicked() && card(page, "Vantrel")->isClicked());
        fixture.scheduler.advance(100ms);
        QVERIFY(!card(page, "Windows")->isClicked() && !card(page, "Vantrel")->isClicked());

        // A new page starts with no selection, even after another page selected a preset on the
        // same settings.
        Custom_Presets again(fixture.services());
        QCOMPARE(again.selectedPreset(), -1);
    }

    // Each card is as tall as its title and its whole description need,
    // however narrow the pane: 16 around the text, 68 for the strip above it.
    void cardsHoldTheirText_data()
    {
        QTest::addColumn<int>("paneWidth");
        QTest::newRow("window at its opening size") << 634;
        QTest::newRow("narrow") << 560;
        QTest::newRow("wide") << 1100;
    }
    void cardsHoldTheirText()
    {
        QFETCH(int, paneWidth);
        PageFixture fixture;
        DockSettings settings(fixture.shell);
        CustomDockView view(settings, fixture.services(), CustomTab::presets);
        view.resize(paneWidth, 600);
        view.show();
        QCoreApplication::sendPostedEvents();
        auto *page = static_cast<Custom_Presets *>(view.content()->page());
        const QFontMetricsF title(KitFont::system(18, QFont::Bold));
        for (const PresetCard *card : page->cards()) {
            // Text width is the card width less its margin on each side and the 16 inset on each
            // side.
            const qreal textWidth = card->width() - 2 * PresetCard::margin - 2 * 16;
            const qreal text = title.height() + 8 + wrappedHeight(card->preset().description, textWidth);
            // If the title is 22 high and the description wraps to 60, the text is 22 + 8 + 60 =
            // 90 and 68 + 90 + 16 = 174, so the 180 floor applies.
            const qreal needed = std::max(180.0, 68 + text + 16);
            QVERIFY2(card->height() - 2 * PresetCard::margin >= needed,
                qPrintable(QStringLiteral("%1: %2 high, needs %3")
                        .arg(card->preset().title)
                        .arg(card->height() - 2 * PresetCard::margin)
                        .arg(needed)));
        }
    }

    // A card's description reads at a contrast of at least 4.5 against the
    // card, in either appearance: measured on the card drawn at three times
    // its size, where the glyphs' strokes are whole pixels.
    void descriptionsStandOutFromTheCard()
    {
        PageFixture fixture;
        const QPalette light = QApplication::palette();
        // The scope guard restores the application palette even when a check returns early.
        const auto restore = qScopeGuard([&light] { QApplication::setPalette(light); });
        for (const bool dark : { false, true }) {
            QApplication::setPalette(dark ? Rendering::darkPalette() : light);
            // The first preset's card is measured, sized to its own height for a width of 320.
            PresetCard card(CustomDockPresets::all().first());
            card.resize(320, card.heightForWidth(320));
            constexpr qreal ratio = 3;
            QImage picture((QSizeF(card.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
            picture.setDevicePixelRatio(ratio);
            picture.fill(Palette::color(QStringLiteral("NewBackground")));
            // Only the card and its children are drawn over a background-coloured fill.
            card.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
            // Under the title, inside the card's text inset of 16; its last 6 points hold no text.
            const QFontMetricsF title(KitFont::system(18, QFont::Bold));
            const QRectF description
                = QRectF(card.rect())
                      .adjusted(PresetCard::margin + 16, PresetCard::margin + 68 + title.height() + 8,
                          -PresetCard::margin - 16, -PresetCard::margin - 6);
            // The description rect's bottom-right corner lies in the last 6 points, where there is
            // no text, so it gives the card's fill colour.
            const QColor fill = picture.pixelColor((description.bottomRight() * ratio).toPoint());
            // Starts at 1, the lowest contrast ratio, and keeps the strongest contrast any pixel
            // has against the fill.
            double strongest = 1;
            for (int y = int(description.top() * ratio); y < int(description.bottom() * ratio); ++y) {
                for (int x = int(description.left() * ratio); x < int(description.right() * ratio); ++x)
                    strongest = std::max(strongest, Rendering::contrastRatio(picture.pixelColor(x, y), fill));
            }
            // A contrast of 4.5 or more means at least some description pixels stand out that much
            // from the card.
            QVERIFY2(strongest >= 4.5,
                qPrintable(QStringLiteral("%1 on %2 (%3)").arg(strongest).arg(fill.name(), dark ? "dark" : "light")));
        }
    }

    void browseOpensTheCommunityPresets()
    {
        PageFixture fixture;
        Custom_Presets page(fixture.services());
        QAbstractButton *browse = nullptr;
        // The button is found by its accessible name; if several match, the last one found is
        // used.
        for (QAbstractButton *button : page.findChildren<QAbstractButton *>()) {
            if (button->accessibleName() == u"Browse Community Presets")
                browse = button;
        }
        QVERIFY(browse);
        browse->click();
        // The click must open exactly one address through the fake workspace and log nothing else.
        QCOMPARE(fixture.workspace.log, QStringList { "openUrl https://vantrel.app/discover" });
    }
};

VANTREL_TEST(PresetsPageTest)
#include "PresetsPageTest.moc"

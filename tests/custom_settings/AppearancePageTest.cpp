/*
 * Checks the appearance settings page against a PageFixture's defaults store: the values shown on
 * first use, rows that appear and vanish as the open-apps indicator is switched, and how the two
 * colour pickers read, rewrite and store hex text. Controls are found by their row label through
 * the fixture's control helper, and the page is expected to react to defaults written while it is
 * shown.
 */
#include "PageFixture.h"

#include "custom_settings/Custom_AppearanceSettings.h"
#include "custom_settings/StoredColorPicker.h"
#include "items/SettingsKeys.h"
#include "kit/controls/CompactSlider.h"
#include "kit/controls/ToggleSwitch.h"
#include "support/TestRegistry.h"

namespace {

// Builds the page, sizes it to 700 by 900 and shows it, so row visibility can be read; the caller
// owns it.
std::unique_ptr<Custom_AppearanceSettings> shownAppearancePage(PageFixture &fixture)
{
    auto page = std::make_unique<Custom_AppearanceSettings>(fixture.services());
    page->resize(700, 900);
    page->show();
    return page;
}

// Default passed to stringValue, so a missing key can be told apart from any stored text.
const QString absent = QStringLiteral("(absent)");

} // namespace

class AppearancePageTest : public QObject {
    Q_OBJECT
private slots:
    void firstUseShowsTheDefaults()
    {
        PageFixture fixture;
        auto page = shownAppearancePage(fixture);
        QCOMPARE(control<CompactSlider>(page.get(), "Background Opacity")->valueText(), QStringLiteral("0.50"));
        QCOMPARE(control<CompactSlider>(page.get(), "Corner Radius")->valueText(), QStringLiteral("16"));
        QCOMPARE(control<CompactSlider>(page.get(), "App Spacing")->valueText(), QStringLiteral("20"));
        QCOMPARE(control<CompactSlider>(page.get(), "App Icon Size")->valueText(), QStringLiteral("40"));
        for (const char *on : { "Blend Background", "Show Border Around Dock" })
            QVERIFY2(control<ToggleSwitch>(page.get(), on)->isChecked(), on);
        for (const char *off : { "Circular App Icons", "Brighter Open App Indicator", "Rectangular Open App Indicator",
                 "Inverted Focused App Indicator" })
            QVERIFY2(!control<ToggleSwitch>(page.get(), off)->isChecked(), off);
        QCOMPARE(control<StoredColorPicker>(page.get(), "Background Color")->color(), QColor(Qt::black));
        // Showing the page does not write the background colour.
        QVERIFY(!fixture.defaults.contains(Keys::customDockBackgroundColor.key()));
    }

    void indicatorRowsFollowTheIndicator()
    {
        PageFixture fixture;
        // Only the rectangular style is stored and the indicator key is unset, yet its rows show,
        // so a missing indicator key counts as on.
        fixture.defaults.setValue(Keys::customDockRectangularOpenAppsIndicator.key(), true);
        auto page = shownAppearancePage(fixture);
        const QStringList base { "Background Opacity", "Blend Background", "Background Color",
            "Show Border Around Dock", "Corner Radius", "App Spacing", "App Icon Size", "Circular App Icons" };
        const QStringList indicator { "Open App Indicator Color", "Brighter Open App Indicator",
            "Rectangular Open App Indicator", "Inverted Focused App Indicator" };
        QCOMPARE(shownRows(page.get()), base + indicator);
        // Writing the key while the page is shown hides the four indicator rows at once, and
        // writing it back restores them with the stored toggle intact.
        fixture.defaults.setValue(Keys::customDockOpenAppsIndicator.key(), false);
        QCOMPARE(shownRows(page.get()), base);
        fixture.defaults.setValue(Keys::customDockOpenAppsIndicator.key(), true);
        QCOMPARE(shownRows(page.get()), base + indicator);
        QVERIFY(control<ToggleSwitch>(page.get(), "Rectangular Open App Indicator")->isChecked());
    }

    void coloursLoadAndStore_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QColor>("shown");
        QTest::addColumn<QString>("afterShowing");
        QTest::addColumn<QString>("fallbackText");
        const QString background = Keys::customDockBackgroundColor.key();
        const QString indicator = Keys::customDockOpenAppsIndicatorColor.key();
        // The indicator's default, also written as #8e8e93 in the fallback column.
        const QColor gray(0x8e, 0x8e, 0x93);
        // stored is the text written before the page opens, null for none; afterShowing is what
        // the key holds once the picker has loaded; fallbackText is what an invalid colour stores.
        QTest::newRow("background, nothing stored")
            << "Background Color" << background << QString() << QColor(Qt::black) << absent << "#000000";
        QTest::newRow("background, a preset's colour")
            << "Background Color" << background << "#212121" << QColor(0x21, 0x21, 0x21) << "#212121"
            << "#000000";
        // Lower-case text of a colour that isn't the default is rewritten in upper case on load,
        // while the lower-case indicator default below stays as written.
        QTest::newRow("background, lower case")
            << "Background Color" << background << "#a0b0c0" << QColor(0xa0, 0xb0, 0xc0) << "#A0B0C0"
            << "#000000";
        // Five hex digits can't be read, so black shows and the text is left untouched.
        QTest::newRow("background, unreadable")
            << "Background Color" << background << "#12345" << QColor(Qt::black) << "#12345"
            << "#000000";
        QTest::newRow("indicator, nothing stored")
            << "Open App Indicator Color" << indicator << QString() << gray << absent << "#8e8e93";
        QTest::newRow("indicator, lower-case default stays")
            << "Open App Indicator Color" << indicator << "#8e8e93" << gray << "#8e8e93"
            << "#8e8e93";
        QTest::newRow("indicator, unreadable stays")
            << "Open App Indicator Color" << indicator << "grey" << gray << "grey"
            << "#8e8e93";
    }

    void coloursLoadAndStore()
    {
        QFETCH(QString, row);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QColor, shown);
        QFETCH(QString, afterShowing);
        QFETCH(QString, fallbackText);
        PageFixture fixture;
        // A null stored string leaves the key unset.
        if (!stored.isNull())
            fixture.defaults.setValue(key, stored);
        auto page = shownAppearancePage(fixture);
        auto *picker = control<StoredColorPicker>(page.get(), row);
        // The indicator's picker comes on screen with its section.
        picker->loadStoredColor();
        QCOMPARE(picker->color(), shown);
        QCOMPARE(fixture.defaults.stringValue(key, absent), afterShowing);

        // Alpha is dropped: half-transparent red is stored as #FF0000.
        picker->setColor(QColor(255, 0, 0, 128));
        QCOMPARE(fixture.defaults.stringValue(key, absent), QStringLiteral("#FF0000"));
        // An invalid colour stores the row's fallback text, black for the background and the
        // indicator default for the indicator.
        picker->setColor(QColor());
        QCOMPARE(fixture.defaults.stringValue(key, absent), fallbackText);
    }
};

VANTREL_TEST(AppearancePageTest)
#include "AppearancePageTest.moc"

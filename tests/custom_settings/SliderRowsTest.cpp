/*
 * Checks every slider on the settings pages: its default texts, and the values that clicks at its
 * two ends and one step in store and show. The data function gives one row per slider. The test
 * function fetches that row, builds the page with makeSliderPage, and finds the slider by its row
 * title. One PageFixture both supplies the page's services and holds the stored values, so the
 * page must write through fixture.services() into fixture.defaults. The clicks run in a fixed
 * order (upper end, lower end, one step), and each result is checked before the next click.
 */
#include "PageFixture.h"

#include "custom_settings/Custom_AppearanceSettings.h"
#include "custom_settings/Custom_GeneralSettings.h"
#include "custom_settings/Custom_InteractionSettings.h"
#include "custom_settings/TimeSettings.h"
#include "custom_settings/TrashSettings.h"
#include "kit/controls/CompactSlider.h"
#include "support/TestRegistry.h"

namespace {

// Chooses which page makeSliderPage builds; it is registered below as a metatype so it can be a
// QTest data column.
enum class SliderPage { general, appearance, interactions, time, trash };

// Returns a new page that the caller owns, built from the fixture's services, so the fixture must
// outlive the page; only a value outside the five cases falls through to nullptr.
std::unique_ptr<QWidget> makeSliderPage(PageFixture &fixture, SliderPage page)
{
    switch (page) {
    case SliderPage::general:
        return std::make_unique<Custom_GeneralSettings>(fixture.services());
    case SliderPage::appearance:
        return std::make_unique<Custom_AppearanceSettings>(fixture.services());
    case SliderPage::interactions:
        return std::make_unique<Custom_InteractionSettings>(fixture.services());
    case SliderPage::time:
        return std::make_unique<TimeSettings>(fixture.services());
    case SliderPage::trash:
        return std::make_unique<TrashSettings>(fixture.services());
    }
    return nullptr;
}

} // namespace

// Declared at global scope so QTest::addColumn<SliderPage> and QFETCH can carry the enum inside a
// QVariant.
Q_DECLARE_METATYPE(SliderPage)

// Each slider of the pages: its key's default as the page shows it, its
// ends and steps as a drag stores them, and their texts.
class SliderRowsTest : public QObject {
    Q_OBJECT
private slots:
    void slidersStoreTheirSteps_data()
    {
        // Columns are the page, the row title used to find the slider, the key it writes, the two
        // default texts, the range and step as stored values, and the texts shown at each end.
        QTest::addColumn<SliderPage>("page");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("defaultText");
        QTest::addColumn<QString>("shownDefault");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<double>("step");
        QTest::addColumn<QString>("lowerText");
        QTest::addColumn<QString>("upperText");
        // Adds one data row tagged by the title, turning each C string into QString so every value
        // has its column's exact type, which QFETCH requires.
        const auto row
            = [](SliderPage page, const char *title, const char *key, const char *defaultText, const char *shownDefault,
                  double lower, double upper, double step, const char *lowerText, const char *upperText) {
                  QTest::newRow(title) << page << QString::fromUtf8(title) << QString::fromUtf8(key)
                                       << QString::fromUtf8(defaultText) << QString::fromUtf8(shownDefault) << lower
                                       << upper << step << QString::fromUtf8(lowerText) << QString::fromUtf8(upperText);
              };
        using P = SliderPage;
        // Every value is stored and compared as a double, even for whole-number sliders; for
        // example, Position Offset spans 0 to 100 in steps of 5.
        row(P::general, "Position Offset", "CustomDockOffset", "Default: 25", "25", 0, 100, 5, "0", "100");
        // The end texts carry as many decimals as the step needs, so a 0.05 step shows 1 as
        // "1.00".
        row(P::general, "Width Multiplier", "CustomDockWidthMultiplier", "Default: 1", "1.00", 1, 2, 0.05, "1.00",
            "2.00");
        row(P::appearance, "Background Opacity", "CustomDockOpacity", "Default: 0.5", "0.50", 0, 1, 0.05, "0.00",
            "1.00");
        row(P::appearance, "Corner Radius", "CustomDockCornerRadius", "Default: 16", "16", 0, 48, 2, "0", "48");
        row(P::appearance, "App Spacing", "CustomDockAppSpacing", "Default: 20", "20", 0, 45, 1, "0", "45");
        row(P::appearance, "App Icon Size", "CustomDockIconSize", "Default: 40", "40", 24, 72, 2, "24", "72");
        row(P::interactions, "Dock Hide/Show Speed", "CustomDockHideShowAnimationDuration", "Default: 0.15", "0.15", 0,
            1, 0.05, "0.00", "1.00");
        row(P::interactions, "Dock Activation Delay", "CustomDockDebounceTime", "Default: 0.10", "0.10", 0, 1, 0.05,
            "0.00", "1.00");
        row(P::interactions, "Icon Hover Animation Duration", "CustomDockIconHoverAnimationDuration", "Default: 0.1",
            "0.10", 0, 1, 0.05, "0.00", "1.00");
        row(P::interactions, "Icon Hover Intensity", "CustomDockIconHoverAnimationIntensity", "Default: 1.0", "1.00",
            0.9, 1.2, 0.01, "0.90", "1.20");
        row(P::interactions, "Sound Volume", "CustomDockIconHoverSoundVolume", "Default: 0.2", "0.5", 0, 1, 0.1, "0.0",
            "1.0");
        // A negative lower end is allowed, and its text keeps the minus sign.
        row(P::time, "Font Size Adjustment", "CustomDockTimeFontSizeAdjustment", "Default: 0", "0", -10, 20, 1, "-10",
            "20");
        row(P::time, "Letter Spacing", "CustomDockTimeLetterSpacing", "Default: 0", "0.0", -1, 5, 0.5, "-1.0", "5.0");
        row(P::trash, "Trash Can Size", "CustomDockTrashSize", "Default: 0.6", "0.60", 0.1, 0.85, 0.05, "0.10", "0.85");
    }

    void slidersStoreTheirSteps()
    {
        QFETCH(SliderPage, page);
        QFETCH(QString, row);
        QFETCH(QString, key);
        QFETCH(QString, defaultText);
        QFETCH(QString, shownDefault);
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(double, step);
        QFETCH(QString, lowerText);
        QFETCH(QString, upperText);
        PageFixture fixture;
        auto widget = makeSliderPage(fixture, page);
        // The page is resized and shown so the slider has a real width for the click positions
        // below.
        widget->resize(700, 1200);
        widget->show();
        // The slider is looked up by its row title, and the test stops on the next line if the
        // page has no such row.
        auto *slider = control<CompactSlider>(widget.get(), row);
        QVERIFY(slider);
        QCOMPARE(slider->defaultText(), defaultText);
        QCOMPARE(slider->valueText(), shownDefault);

        const int y = slider->height() / 2;
        // A click at x equal to the full width lands on the right edge and must store exactly the
        // upper bound.
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width(), y));
        // The fallback -99 lies outside every range in the table, so a key that was never written
        // cannot match.
        QCOMPARE(fixture.defaults.doubleValue(key, -99), upper);
        QCOMPARE(slider->valueText(), upperText);
        // x = 0 is the left edge and must store the lower bound, replacing the upper one stored
        // just before.
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(0, y));
        QCOMPARE(fixture.defaults.doubleValue(key, -99), lower);
        QCOMPARE(slider->valueText(), lowerText);
        // Just past one step from the start.
        const int oneStep = int(std::ceil(slider->width() * step / (upper - lower)));
        // The step width in pixels is rounded up. For example, a 300 px slider over 0..100 with
        // step 5 gives ceil(300 * 5 / 100) = 15, so the click lands at 16 and must snap to lower +
        // step = 5.
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(oneStep + 1, y));
        // QCOMPARE compares doubles fuzzily, so a computed 0 + 0.05 matches a stored 0.05.
        QCOMPARE(fixture.defaults.doubleValue(key, -99), lower + step);
    }
};

VANTREL_TEST(SliderRowsTest)
#include "SliderRowsTest.moc"

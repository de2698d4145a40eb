/*
 * Checks how SliderScale steps a track fraction into a value and maps a value back to a fraction.
 * It checks how SliderValueFormat writes a value in a given locale. It also checks how
 * CompactSlider behaves when bound through Bindings to a Setting. init gives each test a fresh
 * TemporaryDefaults and cleanup drops it, so the values stored in one test never reach the next.
 * Each Setting reads and writes through *m_defaults.
 */
#include "kit/controls/CompactSlider.h"
#include "kit/pages/Bindings.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"

#include <QTest>

#include <cmath>
#include <limits>

class CompactSliderTest : public QObject {
    Q_OBJECT
private slots:
    void init() { m_defaults = std::make_unique<TemporaryDefaults>(); }
    void cleanup() { m_defaults.reset(); }

    void stepping_data()
    {
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<double>("value");
        QTest::newRow("dock size middle") << 16.0 << 128.0 << 1.0 << 0.5 << 72.0;
        // 0.524 of 100 is 52.4, which is 10.48 steps of 5. That rounds to 10 steps, giving 50. In
        // the next row 0.525 gives 10.5 steps, which rounds up to 11, giving 55.
        QTest::newRow("rounds to the nearer step") << 0.0 << 100.0 << 5.0 << 0.524 << 50.0;
        QTest::newRow("half a step rounds up") << 0.0 << 100.0 << 5.0 << 0.525 << 55.0;
        // Steps count from 0.9, not from 0: 0.1 of the 0.3 span is 0.03, three steps of 0.01 above
        // 0.9, giving 0.93.
        QTest::newRow("steps count from the lower bound") << 0.9 << 1.2 << 0.01 << 0.1 << 0.93;
        QTest::newRow("fraction steps reach the top") << 0.0 << 1.0 << 0.05 << 1.0 << 1.0;
        QTest::newRow("negative range") << -10.0 << 20.0 << 1.0 << 0.0 << -10.0;
        QTest::newRow("half steps") << -1.0 << 5.0 << 0.5 << 0.3 << 1.0;
        // The span 0.75 holds 3.75 steps of 0.2. Four steps would give 0.9, past the top, so the
        // fraction 1 yields the last step that fits: 0.1 + 3 × 0.2 = 0.7.
        QTest::newRow("top beyond the last whole step") << 0.1 << 0.85 << 0.2 << 1.0 << 0.7;
        QTest::newRow("past the end clamps") << 3.0 << 10.0 << 1.0 << 1.7 << 10.0;
        QTest::newRow("before the start clamps") << 3.0 << 10.0 << 1.0 << -0.3 << 3.0;
    }

    void stepping()
    {
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(double, step);
        QFETCH(double, fraction);
        QFETCH(double, value);
        // QCOMPARE on doubles is fuzzy, so a result such as 0.93 built from floating-point steps
        // still matches.
        QCOMPARE(SliderScale(lower, upper, step).valueAt(fraction), value);
    }

    void trackPosition_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("fraction");
        QTest::newRow("inside") << 0.25 << 0.25;
        QTest::newRow("above the range") << 3.0 << 1.0;
        QTest::newRow("below the range") << -2.0 << 0.0;
        // NaN is placed at the start of the track and infinity at its end, so neither leaves the
        // range.
        QTest::newRow("not a number") << std::nan("") << 0.0;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 1.0;
    }

    void trackPosition()
    {
        QFETCH(double, value);
        QFETCH(double, fraction);
        // On a 0 to 1 scale the fraction of a value inside the range equals the value itself.
        QCOMPARE(SliderScale(0, 1, 0.05).fraction(value), fraction);
    }

    void valueText_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<int>("digits");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("two digits") << "en_US" << false << 2 << 0.15 << "0.15";
        QTest::newRow("pads digits") << "en_US" << false << 2 << 1.0 << "1.00";
        QTest::newRow("locale's decimal comma") << "de_DE" << false << 1 << 0.5 << "0,5";
        QTest::newRow("no digits rounds") << "en_US" << false << 0 << 24.6 << "25";
        QTest::newRow("negative") << "en_US" << false << 1 << -0.5 << "-0.5";
        QTest::newRow("grouping") << "en_US" << false << 0 << 1200.0 << "1,200";
        // Whole numbers drop the fraction toward zero: 63.9 gives 63 and −2.7 gives −2. They are
        // never rounded.
        QTest::newRow("whole number truncates") << "en_US" << true << 0 << 63.9 << "63";
        QTest::newRow("whole number toward zero") << "en_US" << true << 0 << -2.7 << "-2";
        // Whole-number text has no grouping, so 1200 reads the same in every locale.
        QTest::newRow("whole number ignores locale") << "de_DE" << true << 0 << 1200.0 << "1200";
        // 1e300 does not fit; the expected text is the largest double below 2^63.
        QTest::newRow("whole number saturates") << "en_US" << true << 0 << 1e300 << "9223372036854774784";
        QTest::newRow("not a number stays text") << "C" << true << 0 << std::nan("") << "nan";
    }

    void valueText()
    {
        QFETCH(QString, locale);
        QFETCH(bool, whole);
        QFETCH(int, digits);
        QFETCH(double, value);
        QFETCH(QString, text);
        const SliderValueFormat format = whole ? SliderValueFormat::wholeNumber() : SliderValueFormat::fractionDigits(digits);
        QCOMPARE(format.text(value, QLocale(locale)), text);
    }

    // A stored 90 lies above the slider's top of 72. Binding and showing must display 90 and leave
    // the stored 90 as it is, not clamp it.
    void outOfRangeValueIsShownNotWritten()
    {
        Setting<double> setting(QStringLiteral("CustomDockIconSize"), 40, *m_defaults);
        setting.setValue(90);
        CompactSlider slider(SliderScale(24, 72, 2), QStringLiteral("Default: 40"), SliderValueFormat::fractionDigits(0));
        Bindings::bind(&slider, setting);
        slider.resize(240, 24);
        slider.show();
        QCOMPARE(slider.value(), 90.0);
        QCOMPARE(m_defaults->value(setting.key()).toDouble(), 90.0);
    }

    void dragWritesWholeSteps()
    {
        Setting<double> setting(QStringLiteral("CustomDockIconSize"), 40, *m_defaults);
        CompactSlider slider(SliderScale(24, 72, 2), QStringLiteral("Default: 40"), SliderValueFormat::fractionDigits(0));
        Bindings::bind(&slider, setting);
        slider.resize(240, 24);
        slider.show();
        QList<double> edits;
        connect(&slider, &CompactSlider::valueEdited, this, [&](double value) { edits << value; });

        // On a 240-wide slider, x = 0 is the lower bound 24, x = 239 is the upper bound 72, and x
        // = 121 lies near the middle, 48.
        QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(0, 12));
        QTest::mouseMove(&slider, QPoint(121, 12));
        QTest::mouseMove(&slider, QPoint(239, 12));
        QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(239, 12));

        // Every edit lands on a whole step of 2 from 24, and the last edit is what the setting
        // keeps.
        QCOMPARE(edits, QList<double>({24, 48, 72}));
        QCOMPARE(setting.value(), 72.0);
        QCOMPARE(slider.defaultText(), QStringLiteral("Default: 40"));
    }

private:
    std::unique_ptr<TemporaryDefaults> m_defaults;
};

VANTREL_TEST(CompactSliderTest)
#include "CompactSliderTest.moc"

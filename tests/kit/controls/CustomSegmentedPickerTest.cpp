/*
 * Checks the static helpers that turn an option string into a segment's icon name and title, and
 * the behaviour of a picker bound to a Setting. The selection must match a stored value exactly,
 * and a click always emits and stores its option. A later change to the setting moves the
 * selection. init gives each test a fresh TemporaryDefaults that cleanup drops, so stored values
 * do not leak between tests.
 */
#include "kit/controls/CustomSegmentedPicker.h"
#include "kit/pages/Bindings.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"

#include <QTest>

namespace {

// Clicks the centre of the segment's own rectangle, so the hit does not depend on how wide the
// segments are.
void clickSegment(CustomSegmentedPicker &picker, int index)
{
    QTest::mouseClick(&picker, Qt::LeftButton, {}, picker.segmentRect(index).center().toPoint());
}

} // namespace

class CustomSegmentedPickerTest : public QObject {
    Q_OBJECT
private slots:
    void init() { m_defaults = std::make_unique<TemporaryDefaults>(); }
    void cleanup() { m_defaults.reset(); }

    void icons_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("title");
        QTest::newRow("native position") << "bottom" << "arrow.down.circle.fill" << "Bottom";
        QTest::newRow("left") << "left" << "arrow.left.circle.fill" << "Left";
        QTest::newRow("right") << "right" << "arrow.right.circle.fill" << "Right";
        QTest::newRow("genie") << "genie" << "wand.and.stars" << "Genie";
        QTest::newRow("scale") << "scale" << "arrow.up.and.down" << "Scale";
        QTest::newRow("suck") << "suck" << "sparkles" << "Suck";
        QTest::newRow("backdrop shape") << "square" << "square" << "Square";
        QTest::newRow("circle") << "circle" << "circle" << "Circle";
        // The icon lookup ignores case, so "Small" and "MEDIUM" both find icons. The title
        // upper-cases the first letter and lower-cases the rest, so "MEDIUM" becomes "Medium".
        QTest::newRow("badge size, any case") << "Small" << "textformat.size.smaller" << "Small";
        QTest::newRow("medium") << "MEDIUM" << "textformat.size" << "Medium";
        QTest::newRow("large") << "Large" << "textformat.size.larger" << "Large";
        QTest::newRow("clock style") << "digital" << "number" << "Digital";
        QTest::newRow("analog") << "analog" << "clock" << "Analog";
        // An unknown option gets an empty icon name, but still gets a title with each
        // space-separated word capitalised.
        QTest::newRow("unknown option") << "bottom center" << "" << "Bottom Center";
        // A hyphen does not start a word, so "top-left" keeps its lower-case "l".
        QTest::newRow("only spaces start words") << "top-left side" << "" << "Top-left Side";
    }

    void icons()
    {
        QFETCH(QString, option);
        QFETCH(QString, symbol);
        QFETCH(QString, title);
        QCOMPARE(CustomSegmentedPicker::segmentIconName(option), symbol);
        QCOMPARE(CustomSegmentedPicker::capitalized(option), title);
    }

    void selectionMatchesExactly_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("clicked");
        // "Bottom" matches none of the lower-case options, yet clicking "bottom" still writes it.
        QTest::newRow("different case selects nothing, click stores the option")
            << "Bottom" << "bottom";
        QTest::newRow("unknown value") << "top" << "right";
        // A click on the segment that is already selected emits and writes again.
        QTest::newRow("selected segment writes again") << "left" << "left";
    }

    void selectionMatchesExactly()
    {
        QFETCH(QString, stored);
        QFETCH(QString, clicked);
        Setting<QString> setting(QStringLiteral("orientation"), QStringLiteral("bottom"), *m_defaults);
        setting.setValue(stored);
        CustomSegmentedPicker picker({QStringLiteral("left"), QStringLiteral("bottom"), QStringLiteral("right")});
        Bindings::bind(&picker, setting);
        picker.resize(picker.sizeHint());
        picker.show();
        QStringList activated;
        connect(&picker, &CustomSegmentedPicker::activated, this, [&](const QString &option) { activated << option; });

        // `clicked` is always one of the three options in the data, so indexOf gives a valid
        // segment.
        clickSegment(picker, int(picker.options().indexOf(clicked)));
        QCOMPARE(activated, QStringList{clicked});
        QCOMPARE(setting.value(), clicked);
        QCOMPARE(picker.selection(), clicked);
    }

    // The binding also runs from the setting to the picker: a value stored after binding moves the
    // selection.
    void storedChangeMovesTheSelection()
    {
        Setting<QString> setting(QStringLiteral("MyBadgeSize"), QStringLiteral("Medium"), *m_defaults);
        CustomSegmentedPicker picker({QStringLiteral("Small"), QStringLiteral("Medium"), QStringLiteral("Large")});
        Bindings::bind(&picker, setting);
        QCOMPARE(picker.selection(), QStringLiteral("Medium"));
        setting.setValue(QStringLiteral("Large"));
        QCOMPARE(picker.selection(), QStringLiteral("Large"));
    }

private:
    std::unique_ptr<TemporaryDefaults> m_defaults;
};

VANTREL_TEST(CustomSegmentedPickerTest)
#include "CustomSegmentedPickerTest.moc"

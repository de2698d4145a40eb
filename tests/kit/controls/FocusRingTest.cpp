#include "kit/controls/ColorPicker.h"
#include "kit/controls/CompactSlider.h"
#include "kit/controls/CustomSegmentedPicker.h"
#include "kit/controls/FieldFrame.h"
#include "kit/controls/FocusRing.h"
#include "kit/controls/StyledButton.h"
#include "kit/controls/ToggleSwitch.h"
#include "kit/controls/WideButton.h"
#include "kit/pages/CollapsibleSection.h"
#include "kit/popovers/DropdownButton.h"
#include "kit/style/MinimalButtonStyle.h"
#include "kit/style/ModernButtonStyle.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace {

using Make = std::function<QWidget *(QWidget *window)>;

// A window with a text field to start from, then `controls` in a column.
struct FocusWindow {
    QWidget window;
    QLineEdit *start = new QLineEdit;
    QList<QWidget *> controls;

    explicit FocusWindow(const QList<Make> &makes)
    {
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(20, 20, 20, 20);
        column->setSpacing(20);
        column->addWidget(start);
        for (const Make &make : makes) {
            QWidget *control = make(&window);
            // A control made inside a frame or a card is laid out with it.
            QWidget *outer = control;
            while (outer->parentWidget() && outer->parentWidget() != &window)
                outer = outer->parentWidget();
            column->addWidget(outer);
            controls.append(control);
        }
        window.resize(420, 100 + 80 * int(makes.size()));
    }

    bool show()
    {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        start->setFocus(Qt::OtherFocusReason);
        return QTest::qWaitFor([this] { return start->hasFocus(); });
    }

    // The pixel just above the middle of `control`'s top edge, on its ring.
    QColor ringPixel(QWidget *control)
    {
        const QPoint top = control->mapTo(&window, QPoint(control->width() / 2, 0));
        return window.grab().toImage().pixelColor(top - QPoint(0, FocusRing::gap + 1));
    }
};

bool isAccent(const QColor &colour)
{
    const QColor accent = FocusRing::colour();
    return std::abs(colour.red() - accent.red()) <= 8 && std::abs(colour.green() - accent.green()) <= 8
        && std::abs(colour.blue() - accent.blue()) <= 8;
}

QWidget *inFrame(QWidget *window)
{
    auto *field = new QLineEdit;
    new FieldFrame(field, QMargins(14, 6, 6, 6), window);
    return field;
}

} // namespace

// Where the keyboard is, every control shows: a ring in the accent colour
// around it while the keyboard put the focus there, none after a click.
class FocusRingTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TemporaryDefaults> m_defaults;

private slots:
    void initTestCase() { FocusRing::install(); }
    void init() { m_defaults = std::make_unique<TemporaryDefaults>(); }
    void cleanup() { m_defaults.reset(); }

    void ringAroundTheFocusedControl_data()
    {
        QTest::addColumn<Make>("make");
        QTest::newRow("modern button") << Make([](QWidget *) -> QWidget * {
            return new StyledButton(QStringLiteral("Apply"),
                std::make_unique<ModernButtonStyle>(Qt::black, Qt::white, Qt::gray));
        });
        QTest::newRow("minimal button") << Make([](QWidget *) -> QWidget * {
            return new StyledButton(QStringLiteral("Cancel"), std::make_unique<MinimalButtonStyle>());
        });
        QTest::newRow("toggle") << Make([](QWidget *) -> QWidget * { return new ToggleSwitch; });
        QTest::newRow("wide button") << Make([](QWidget *) -> QWidget * { return new WideButton(QStringLiteral("Done")); });
        QTest::newRow("dropdown") << Make([](QWidget *) -> QWidget * { return new DropdownButton(QStringLiteral("Bottom")); });
        QTest::newRow("colour") << Make([](QWidget *) -> QWidget * { return new ColorPicker(Qt::red); });
        QTest::newRow("slider") << Make([](QWidget *) -> QWidget * {
            return new CompactSlider(SliderScale(0, 10, 1), QStringLiteral("Default: 5"), SliderValueFormat::wholeNumber());
        });
        QTest::newRow("segmented") << Make([](QWidget *) -> QWidget * {
            auto *picker = new CustomSegmentedPicker({QStringLiteral("digital"), QStringLiteral("analog")});
            picker->setSelection(QStringLiteral("digital"));
            return picker;
        });
        QTest::newRow("section header") << Make([](QWidget *window) -> QWidget * {
            auto *section = new CollapsibleSection(QStringLiteral("Background"), new QLabel(QStringLiteral("Row")), false, window);
            return section->header();
        });
        QTest::newRow("text field") << Make(inFrame);
    }
    void ringAroundTheFocusedControl()
    {
        QFETCH(Make, make);
        FocusWindow f({make});
        QVERIFY(f.show());
        QWidget *control = f.controls.first();
        QVERIFY(!isAccent(f.ringPixel(control)));

        QTest::keyClick(f.start, Qt::Key_Tab);
        QTRY_VERIFY(control->hasFocus());
        QTRY_VERIFY2(isAccent(f.ringPixel(control)), qPrintable(f.ringPixel(control).name()));

        // A click takes the ring away.
        QTest::mouseClick(f.start, Qt::LeftButton);
        QTRY_VERIFY(f.start->hasFocus());
        QTRY_VERIFY(!isAccent(f.ringPixel(control)));
    }

    // Tab passes over what cannot act: a disabled button, a switch whose value
    // is still being read.
    void tabSkipsInertControls()
    {
        FocusWindow f({[](QWidget *) -> QWidget * {
                           auto *button = new WideButton(QStringLiteral("Disabled"));
                           button->setEnabled(false);
                           return button;
                       },
            [](QWidget *) -> QWidget * {
                auto *loading = new ToggleSwitch;
                loading->setLoading(true);
                return loading;
            },
            [](QWidget *) -> QWidget * { return new ToggleSwitch; }});
        QVERIFY(f.show());
        QTest::keyClick(f.start, Qt::Key_Tab);
        QTRY_VERIFY(f.controls.at(2)->hasFocus());
        QVERIFY(isAccent(f.ringPixel(f.controls.at(2))));
    }

    // A slider and a segmented picker reached by Tab work by the arrow keys.
    void arrowsWorkTheSliderAndThePicker()
    {
        auto *slider = new CompactSlider(SliderScale(0, 10, 2), QString(), SliderValueFormat::wholeNumber());
        slider->setValue(4);
        auto *picker = new CustomSegmentedPicker({QStringLiteral("left"), QStringLiteral("bottom"), QStringLiteral("right")});
        picker->setSelection(QStringLiteral("bottom"));
        FocusWindow f({[slider](QWidget *) -> QWidget * { return slider; }, [picker](QWidget *) -> QWidget * { return picker; }});
        QVERIFY(f.show());
        QSignalSpy edited(slider, &CompactSlider::valueEdited);
        QSignalSpy chosen(picker, &CustomSegmentedPicker::activated);

        QTest::keyClick(f.start, Qt::Key_Tab);
        QTRY_VERIFY(slider->hasFocus());
        QTest::keyClick(slider, Qt::Key_Right);
        QTest::keyClick(slider, Qt::Key_Right);
        QTest::keyClick(slider, Qt::Key_Left);
        QCOMPARE(slider->value(), 6.0);
        QTest::keyClick(slider, Qt::Key_End);
        QTest::keyClick(slider, Qt::Key_Right);
        QCOMPARE(slider->value(), 10.0);
        QCOMPARE(edited.count(), 4);

        QTest::keyClick(slider, Qt::Key_Tab);
        QTRY_VERIFY(picker->hasFocus());
        QTest::keyClick(picker, Qt::Key_Right);
        QTest::keyClick(picker, Qt::Key_Right);
        QCOMPARE(picker->selection(), QStringLiteral("right"));
        QTest::keyClick(picker, Qt::Key_Left);
        QCOMPARE(picker->selection(), QStringLiteral("bottom"));
        QCOMPARE(chosen.count(), 2);
    }
};

VANTREL_TEST(FocusRingTest)
#include "FocusRingTest.moc"

/*
 * Checks that FocusRing::install, run once in initTestCase, makes each kit control show an
 * accent-coloured ring when the keyboard gives it focus, and none when a click does. FocusWindow
 * puts a starting text field above the controls under test. Each test then presses Tab from that
 * field and samples the window's pixel just above a control's top edge through grab(). The tests
 * also cover controls that Tab scrolls into view, focus going back to a dropdown after a popover
 * choice, Tab skipping inert controls, and arrow keys on the slider and picker.
 */
#include "kit/controls/FocusRing.h"
#include "kit/controls/ColorPicker.h"
#include "kit/controls/CompactSlider.h"
#include "kit/controls/CustomSegmentedPicker.h"
#include "kit/controls/FieldFrame.h"
#include "kit/controls/StyledButton.h"
#include "kit/controls/ToggleSwitch.h"
#include "kit/controls/WideButton.h"
#include "kit/pages/CollapsibleSection.h"
#include "kit/popovers/DropdownButton.h"
#include "kit/popovers/DropdownHighlight.h"
#include "kit/popovers/DropdownItem.h"
#include "kit/popovers/PopoverHost.h"
#include "kit/popovers/PopoverState.h"
#include "kit/style/MinimalButtonStyle.h"
#include "kit/style/ModernButtonStyle.h"
#include "support/FakeScheduler.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace std::chrono_literals;

namespace {

// The pixel of `window` just above the middle of `control`'s top edge, on its
// ring, at any scale.
QColor ringPixel(QWidget *window, QWidget *control)
{
    // Maps the middle of the control's top edge into window coordinates, then moves up gap + 1
    // logical pixels. The grabbed pixmap is in device pixels, so the point is scaled: at a ratio
    // of 2, (210, 19) becomes (420, 38).
    const QPoint top = control->mapTo(window, QPoint(control->width() / 2, 0)) - QPoint(0, FocusRing::gap + 1);
    const QPixmap picture = window->grab();
    return picture.toImage().pixelColor((QPointF(top) * picture.devicePixelRatio()).toPoint());
}

using Make = std::function<QWidget *(QWidget *window)>;

// A window with a text field to start from, then `controls` in a column.
struct FocusWindow {
    // Declared before `start` and `controls`. The widgets created in the constructor end up as
    // children of this window, which deletes them.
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
            // Each make gets the window so it can parent a wrapper such as a frame or a section.
            // `controls` keeps the control itself for sampling, while the loop below lays out its
            // outermost wrapper.
            QWidget *control = make(&window);
            // A control made inside a frame or a card is laid out with it.
            QWidget *outer = control;
            while (outer->parentWidget() && outer->parentWidget() != &window)
                outer = outer->parentWidget();
            column->addWidget(outer);
            controls.append(control);
        }
        // The height grows by 80 for each control so every control, with its ring, fits in the
        // window.
        window.resize(420, 100 + 80 * int(makes.size()));
    }

    // Returns a bool instead of using QVERIFY, which only works in a void function. Callers wrap
    // the result in QVERIFY.
    bool show()
    {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        start->setFocus(Qt::OtherFocusReason);
        // Activation and focus arrive through the event loop, so the test waits for the field to
        // report focus.
        return QTest::qWaitFor([this] { return start->hasFocus(); });
    }

    QColor ringPixel(QWidget *control) { return ::ringPixel(&window, control); }
};

// Accepts a colour within 8 of the accent on each of red, green and blue; alpha is not compared.
bool isAccent(const QColor &colour)
{
    const QColor accent = FocusRing::colour();
    return std::abs(colour.red() - accent.red()) <= 8 && std::abs(colour.green() - accent.green()) <= 8
        && std::abs(colour.blue() - accent.blue()) <= 8;
}

QWidget *inFrame(QWidget *window)
{
    auto *field = new QLineEdit;
    // The frame gets the window as parent and wraps the field. FocusWindow climbs from the field
    // to the frame to lay it out, and samples the ring around the field.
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
    // Installed once for the whole class, before any window is made.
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
            // The header is the control under test. The section is parented to the window, so
            // FocusWindow lays out the whole section.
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
        // Without keyboard focus there must be no accent above the control yet.
        QVERIFY(!isAccent(f.ringPixel(control)));

        // The control is the only other focus target, so one Tab from the starting field reaches
        // it.
        QTest::keyClick(f.start, Qt::Key_Tab);
        QTRY_VERIFY(control->hasFocus());
        QTRY_VERIFY2(isAccent(f.ringPixel(control)), qPrintable(f.ringPixel(control).name()));

        // A click takes the ring away.
        QTest::mouseClick(f.start, Qt::LeftButton);
        QTRY_VERIFY(f.start->hasFocus());
        QTRY_VERIFY(!isAccent(f.ringPixel(control)));
    }

    // A control that Tab brings into sight, scrolling its page, shows its ring
    // there as one in sight from the start does.
    void ringOnControlsTabScrollsIntoView()
    {
        QWidget window;
        auto *start = new QLineEdit;
        auto *column = new QWidget;
        auto *rows = new QVBoxLayout(column);
        rows->setSpacing(40);
        QList<ToggleSwitch *> toggles;
        for (int i = 0; i < 8; ++i) {
            toggles << new ToggleSwitch;
            rows->addWidget(toggles.last());
        }
        auto *area = new QScrollArea;
        // With no focus of its own, the scroll area lets Tab go from the starting field straight
        // to the first toggle.
        area->setFocusPolicy(Qt::NoFocus);
        area->setWidgetResizable(true);
        area->setWidget(column);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(start);
        layout->addWidget(area);
        window.resize(300, 220);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        start->setFocus(Qt::OtherFocusReason);
        // Confirms that the last toggle starts outside the viewport, so the loop really checks
        // controls that Tab has to scroll into view.
        QVERIFY(!area->viewport()->rect().contains(toggles.last()->mapTo(area->viewport(), QPoint(0, 0))));

        for (ToggleSwitch *toggle : toggles) {
            // Each Tab is sent to whatever has focus now, moving one toggle down.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_VERIFY(toggle->hasFocus());
            QTRY_VERIFY2(isAccent(ringPixel(&window, toggle)),
                qPrintable(QStringLiteral("toggle %1: %2")
                               .arg(toggles.indexOf(toggle))
                               .arg(ringPixel(&window, toggle).name())));
        }
    }

    // A choice in a popover list gives the focus back to the button that
    // opened it, with the ring it had there: none after a click, the ring
    // after the keyboard opened it. Nothing else of the window takes it.
    void focusReturnsToTheListsButton_data()
    {
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("opened by the keyboard") << true;
        QTest::newRow("opened by a click") << false;
    }
    void focusReturnsToTheListsButton()
    {
        QFETCH(bool, byKeyboard);
        // The fake scheduler lets the test move time forward itself, so the popover's timed hide
        // runs when advance is called.
        FakeScheduler scheduler;
        PopoverState popover(scheduler);
        DropdownHighlight highlight(0);
        auto *first = new DropdownButton(QStringLiteral("Custom Dock"));
        auto *opener = new DropdownButton(QStringLiteral("Bottom"));
        // `f` is declared after `popover` and `highlight`, so the window and its host are
        // destroyed before the objects the list lambdas refer to.
        FocusWindow f(
            { [first](QWidget *) -> QWidget * { return first; }, [opener](QWidget *) -> QWidget * { return opener; } });
        new PopoverHost(popover, &f.window);
        // Captures the locals by reference. They live until the end of the test, after the window
        // is gone.
        QObject::connect(opener, &QAbstractButton::clicked, [&] {
            auto *list = new QWidget;
            auto *rows = new QVBoxLayout(list);
            for (int id = 0; id < 2; ++id) {
                DropdownItem::Row row;
                row.title = id ? QStringLiteral("Top") : QStringLiteral("Bottom");
                row.itemID = id;
                row.lastItem = 1;
                rows->addWidget(new DropdownItem(row, highlight, [&popover](int) { popover.hidePopover(); }));
            }
            popover.present(list, QSizeF(200, 100), QPointF(20, 20));
        });
        QVERIFY(f.show());

        if (byKeyboard) {
            // The first Tab lands on `first`, the second on `opener`.
            QTest::keyClick(f.start, Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_VERIFY(opener->hasFocus());
            // Space activates the focused button, which emits clicked and opens the list, just as
            // the mouse path does.
            QTest::keyClick(opener, Qt::Key_Space);
        } else {
            QTest::mouseClick(opener, Qt::LeftButton);
        }
        QVERIFY(popover.isPresented());
        // Opening the list moves the focus into its content.
        QTRY_VERIFY(popover.content()->isAncestorOf(QApplication::focusWidget()));
        // Down then Return chooses a row, and the row's callback hides the popover.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Moves the fake clock forward 50 ms so the hide can finish.
        scheduler.advance(50ms);
        QVERIFY(!popover.isPresented());
        QTRY_VERIFY(opener->hasFocus());
        QTRY_COMPARE(isAccent(f.ringPixel(opener)), byKeyboard);
        // The other button never gets the ring, whichever way the list was opened.
        QVERIFY(!isAccent(f.ringPixel(first)));
    }

    // Tab passes over what cannot act: a disabled button, a switch whose value
    // is still being read.
    void tabSkipsInertControls()
    {
        // Makes three controls, disabled, loading and plain, so the first Tab must pass over the
        // first two and land on index 2.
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
        // The slider runs from 0 to 10 in steps of 2 and starts at 4.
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
        // Right, Right, Left goes 4 → 6 → 8 → 6.
        QTest::keyClick(slider, Qt::Key_Left);
        QCOMPARE(slider->value(), 6.0);
        QTest::keyClick(slider, Qt::Key_End);
        // End jumps to 10, and Right at the top stays at 10. Five keys therefore give four edits:
        // the last Right edits nothing.
        QTest::keyClick(slider, Qt::Key_Right);
        QCOMPARE(slider->value(), 10.0);
        QCOMPARE(edited.count(), 4);

        QTest::keyClick(slider, Qt::Key_Tab);
        QTRY_VERIFY(picker->hasFocus());
        // From "bottom", Right selects "right" and a second Right stays there at the last segment.
        // Left then goes back to "bottom".
        QTest::keyClick(picker, Qt::Key_Right);
        QTest::keyClick(picker, Qt::Key_Right);
        QCOMPARE(picker->selection(), QStringLiteral("right"));
        QTest::keyClick(picker, Qt::Key_Left);
        QCOMPARE(picker->selection(), QStringLiteral("bottom"));
        // Two activations: the second Right, at the last segment, chooses nothing.
        QCOMPARE(chosen.count(), 2);
    }
};

VANTREL_TEST(FocusRingTest)
#include "FocusRingTest.moc"

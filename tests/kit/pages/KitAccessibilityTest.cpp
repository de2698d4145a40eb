/*
 * Builds each kit control inside a settings row on a shown page, then reads it back through Qt's
 * accessibility interfaces the way a screen reader would. RowPage wraps one control, and the tests
 * query that control's QAccessibleInterface to compare its role, name, description, value and
 * state. They also drive its action and value interfaces and check that these change the widget as
 * the user's input does. initTestCase installs the kit's accessibility support once, before any
 * case queries an interface. The section and dropdown-list cases build their widgets directly
 * rather than through RowPage.
 */
#include "kit/pages/KitAccessibility.h"
#include "kit/controls/ColorPicker.h"
#include "kit/controls/CompactSlider.h"
#include "kit/controls/CustomSegmentedPicker.h"
#include "kit/controls/ToggleSwitch.h"
#include "kit/pages/CollapsibleSection.h"
#include "kit/pages/SettingsRow.h"
#include "kit/popovers/DropdownButton.h"
#include "kit/popovers/DropdownHighlight.h"
#include "kit/popovers/DropdownItem.h"
#include "support/AccessibleWalk.h"
#include "support/TestRegistry.h"

#include <QAccessible>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

namespace {

using MakeControl = std::function<QWidget *()>;

// A page with one settings row around the control `make` builds.
struct RowPage {
    // Declared before control, so the page exists before make() runs; once the row is added to its
    // layout, the page owns the row and, through it, the control.
    QWidget page;
    // Built by the caller's function before the layout exists, then handed into the settings row;
    // this member only points at it.
    QWidget *control;

    // The page is resized to 500 × 120 and shown so the control has real geometry, which the
    // rect() and childAt() checks on its interface depend on.
    explicit RowPage(const MakeControl &make)
        : control(make())
    {
        auto *layout = new QVBoxLayout(&page);
        layout->addWidget(settingsRow(QStringLiteral("Dock Size"), QStringLiteral("How large the dock is."), control));
        page.resize(500, 120);
        page.show();
    }

    // Asks Qt's accessibility registry for the control's interface each time it is called; tests
    // call it again after actions to read the current state.
    QAccessibleInterface *node() const { return QAccessible::queryAccessibleInterface(control); }
};

// A slider over 16..128 in steps of 2 that starts at 64; the numbers in
// sliderIsReadAndMovedAsAValue are traced from these bounds.
CompactSlider *slider()
{
    auto *slider
        = new CompactSlider(SliderScale(16, 128, 2), QStringLiteral("Default: 64"), SliderValueFormat::wholeNumber());
    slider->setValue(64);
    return slider;
}

// The segments are keyed by lower-case strings, but the reader hears them capitalised, so the
// selection "bottom" reads as "Bottom".
CustomSegmentedPicker *picker()
{
    auto *picker
        = new CustomSegmentedPicker({ QStringLiteral("left"), QStringLiteral("bottom"), QStringLiteral("right") });
    picker->setSelection(QStringLiteral("bottom"));
    return picker;
}

} // namespace

// What a screen reader hears of the kit's controls: each says what it is, is
// named by its row's title and described by its caption, tells its value and
// state, and works by the actions the reader offers as the user's own clicks
// and drags do.
class KitAccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before every case, so each interface queried afterwards comes from the kit's
    // installed support.
    void initTestCase() { KitAccessibility::install(); }

    // Each row gives the control to build, the expected role, the expected Value text and whether
    // the checked state should be set; only the toggle is checked, and it reads no value text.
    void eachControlOfARowReadsAsItIs_data()
    {
        QTest::addColumn<MakeControl>("make");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("checked");
        QTest::newRow("toggle") << MakeControl([] {
            auto *toggle = new ToggleSwitch;
            toggle->setChecked(true);
            return toggle;
        }) << int(QAccessible::CheckBox)
                                << QString() << true;
        QTest::newRow("slider") << MakeControl(slider) << int(QAccessible::Slider) << "64" << false;
        QTest::newRow("segmented") << MakeControl(picker) << int(QAccessible::Grouping) << "Bottom" << false;
        QTest::newRow("dropdown") << MakeControl([] { return new DropdownButton(QStringLiteral("Bottom Center")); })
                                  << int(QAccessible::ButtonMenu) << "Bottom Center" << false;
        // The colour's value is its ARGB hex name with the alpha byte first, so the opaque colour
        // 0x12, 0x34, 0x56 reads as "#ff123456".
        QTest::newRow("colour") << MakeControl([] { return new ColorPicker(QColor(0x12, 0x34, 0x56)); })
                                << int(QAccessible::ColorChooser) << "#ff123456" << false;
    }
    void eachControlOfARowReadsAsItIs()
    {
        QFETCH(MakeControl, make);
        QFETCH(int, role);
        QFETCH(QString, value);
        QFETCH(bool, checked);
        RowPage row(make);
        QAccessibleInterface *node = row.node();
        // The column stores the role as an int, so the enum is cast before comparing.
        QCOMPARE(int(node->role()), role);
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Dock Size"));
        QCOMPARE(node->text(QAccessible::Description), QStringLiteral("How large the dock is."));
        QCOMPARE(node->text(QAccessible::Value), value);
        QCOMPARE(bool(node->state().checked), checked);
        QVERIFY(node->state().focusable);
        // After the checks on the single control, the whole page is walked for anything a reader
        // would trip on, and every fault found is joined into the failure message.
        const QStringList faults = AccessibleWalk::readerFaults(&row.page);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // The slider's value, range and step, and its actions that move it as
    // the user's drag does, in whole steps within the range.
    void sliderIsReadAndMovedAsAValue()
    {
        RowPage row(slider);
        // The cast holds because slider() built this control.
        auto *control = static_cast<CompactSlider *>(row.control);
        // Counts valueEdited across the four moves below.
        QSignalSpy edited(control, &CompactSlider::valueEdited);
        QAccessibleValueInterface *value = row.node()->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->minimumValue().toDouble(), 16.0);
        QCOMPARE(value->maximumValue().toDouble(), 128.0);
        QCOMPARE(value->minimumStepSize().toDouble(), 2.0);

        // Worked: one increase from 64 moves a whole step of 2, to 66.
        row.node()->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
        QCOMPARE(control->value(), 66.0);
        // 127.3 lands on 128, the top of the range; 500 is then held at 128.
        value->setCurrentValue(127.3);
        QCOMPARE(control->value(), 128.0);
        value->setCurrentValue(500);
        QCOMPARE(control->value(), 128.0);
        row.node()->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
        QCOMPARE(control->value(), 126.0);
        // Four moves give three signals: setting 500 while the slider already stands at 128 leaves
        // the value unchanged, and the count shows no signal for it.
        QCOMPARE(edited.count(), 3);
        // The Value text follows the control and is formatted as a whole number.
        QCOMPARE(row.node()->text(QAccessible::Value), QStringLiteral("126"));
    }

    // The segments are radio buttons by their names, the selected one checked;
    // pressing one chooses it as a click does.
    void segmentsAreRadioButtons()
    {
        RowPage row(picker);
        auto *control = static_cast<CustomSegmentedPicker *>(row.control);
        QSignalSpy chosen(control, &CustomSegmentedPicker::activated);
        QAccessibleInterface *node = row.node();
        QCOMPARE(node->childCount(), 3);
        QStringList names;
        QList<bool> checked;
        // Each segment must name the group as its parent, report its own index and lie within the
        // group's rectangle, so a reader can move among the segments and find them on screen.
        for (int index = 0; index < node->childCount(); ++index) {
            QAccessibleInterface *segment = node->child(index);
            QCOMPARE(segment->role(), QAccessible::RadioButton);
            QCOMPARE(segment->parent(), node);
            QCOMPARE(node->indexOfChild(segment), index);
            QVERIFY(node->rect().contains(segment->rect()));
            names << segment->text(QAccessible::Name);
            checked << bool(segment->state().checked);
        }
        QCOMPARE(names, (QStringList { "Left", "Bottom", "Right" }));
        QCOMPARE(checked, (QList<bool> { false, true, false }));
        // Hit-testing the centre of the third segment must return that segment, which relies on
        // the page's real geometry.
        QCOMPARE(
            node->childAt(node->child(2)->rect().center().x(), node->child(2)->rect().center().y()), node->child(2));

        // Pressing "Right" must emit activated once with its key "right" and move the checked
        // state from the second segment to the third.
        node->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().first().toString(), QStringLiteral("right"));
        QVERIFY(node->child(2)->state().checked);
        QVERIFY(!node->child(1)->state().checked);
    }

    // A dropdown's button opens its list by the reader's show-menu action.
    void dropdownOpensByItsAction()
    {
        RowPage row([] { return new DropdownButton(QStringLiteral("Bottom Center")); });
        // The button's clicked signal stands for the list opening; the test does not look at the
        // list itself.
        QSignalSpy opened(static_cast<DropdownButton *>(row.control), &QAbstractButton::clicked);
        QAccessibleActionInterface *actions = row.node()->actionInterface();
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
        // hasPopup tells the reader that the button opens something.
        QVERIFY(row.node()->state().hasPopup);
        actions->doAction(QAccessibleActionInterface::showMenuAction());
        QCOMPARE(opened.count(), 1);
    }

    // A section's header says whether the section is open.
    void sectionHeaderTellsWhetherItIsOpen()
    {
        QWidget page;
        auto *layout = new QVBoxLayout(&page);
        // The third argument sets whether a section starts open: the first starts open, the second
        // closed.
        auto *first = new CollapsibleSection(QStringLiteral("Layout"), new QLabel(QStringLiteral("Row")), true);
        auto *second
            = new CollapsibleSection(QStringLiteral("Borders & Spacing"), new QLabel(QStringLiteral("Row")), false);
        layout->addWidget(first);
        layout->addWidget(second);
        page.show();
        // The header is queried on its own, not through its section.
        QAccessibleInterface *header = QAccessible::queryAccessibleInterface(second->header());
        QCOMPARE(header->role(), QAccessible::Button);
        QCOMPARE(header->text(QAccessible::Name), QStringLiteral("Borders & Spacing"));
        QVERIFY(header->state().expandable);
        QVERIFY(!header->state().expanded);
        QVERIFY(QAccessible::queryAccessibleInterface(first->header())->state().expanded);

        // Pressing the header must open the section, and the same interface must then report
        // expanded.
        header->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(second->isExpanded());
        QVERIFY(header->state().expanded);
    }

    // The rows of a dropdown list are list items by title, described by their
    // subtitle, the stored one selected; the highlighted row is where the
    // reader's focus is, and pressing a row chooses it.
    void dropdownRowsAreListItems()
    {
        QWidget list;
        auto *layout = new QVBoxLayout(&list);
        // Both rows share this highlight, which is built with 0; the test expects row 0 to hold
        // the reader's focus before any key is pressed.
        DropdownHighlight highlight(0);
        QList<int> choices;
        QList<DropdownItem *> rows;
        const QStringList titles { QStringLiteral("Enlarge"), QStringLiteral("Bounce") };
        for (int id = 0; id < titles.size(); ++id) {
            // Row 0 is the stored choice, and the callback records each itemID chosen; choices
            // outlives the rows because the lambda holds it by reference.
            DropdownItem::Row row;
            row.title = titles.at(id);
            row.subtitle = QStringLiteral("Effect %1").arg(id);
            row.icon = QStringLiteral("checkmark");
            row.isSelected = id == 0;
            row.itemID = id;
            row.lastItem = 1;
            rows << new DropdownItem(row, highlight, [&choices](int chosen) { choices << chosen; });
            layout->addWidget(rows.last());
        }
        list.show();
        list.activateWindow();
        // The focus checks below need the window to be active first.
        QVERIFY(QTest::qWaitForWindowActive(&list));
        // The rows' key views take the keyboard on the next turn of the event loop.
        QTRY_VERIFY(rows.last()->listHasKeyboard());

        QAccessibleInterface *second = QAccessible::queryAccessibleInterface(rows.at(1));
        QCOMPARE(second->role(), QAccessible::ListItem);
        QCOMPARE(second->text(QAccessible::Name), QStringLiteral("Bounce"));
        QCOMPARE(second->text(QAccessible::Description), QStringLiteral("Effect 1"));
        QVERIFY(QAccessible::queryAccessibleInterface(rows.at(0))->state().selected);
        QVERIFY(!second->state().selected);
        QVERIFY(QAccessible::queryAccessibleInterface(rows.at(0))->state().focused);

        // Down moves the highlight, and the reader's focus with it, to the second row.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QVERIFY(second->state().focused);
        // Pressing the row hands its itemID, 1, to the callback, just as choosing it with the
        // pointer would.
        second->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(choices, QList<int> { 1 });
    }
};

VANTREL_TEST(KitAccessibilityTest)
#include "KitAccessibilityTest.moc"

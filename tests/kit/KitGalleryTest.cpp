/*
 * Builds one window that holds every kit control in a telling state, and checks how it renders in
 * the light and the dark appearance. Gallery lays out two columns and keeps pointers to the
 * widgets the tests act on: the slider to hover, the buttons to hold and the dropdown to anchor
 * the list. openList presents a dropdown list through the shared PopoverState, and the PopoverHost
 * child shows it. The render test sets the appearance override and palette, then hovers, presses
 * and opens the list. It waits for animations, saves a picture in the build directory, and checks
 * the label colours and that the list lies inside the window. Both tests put the application
 * palette back because it is process-wide state that later tests read.
 */
#include "kit/controls/ColorPicker.h"
#include "kit/controls/CompactSlider.h"
#include "kit/controls/CustomSegmentedPicker.h"
#include "kit/controls/Divider.h"
#include "kit/controls/ShakeEffect.h"
#include "kit/controls/StyledButton.h"
#include "kit/controls/ToggleSwitch.h"
#include "kit/pages/CollapsibleSection.h"
#include "kit/pages/LaunchAtLoginToggle.h"
#include "kit/pages/SettingsRow.h"
#include "kit/popovers/DropdownButton.h"
#include "kit/popovers/DropdownHighlight.h"
#include "kit/popovers/DropdownItem.h"
#include "kit/popovers/PopoverHost.h"
#include "kit/popovers/PopoverState.h"
#include "kit/popovers/SectionHeader.h"
#include "kit/style/KitFont.h"
#include "kit/style/MinimalButtonStyle.h"
#include "kit/style/ModernButtonStyle.h"
#include "platform/look/Appearance.h"
#include "platform/look/Palette.h"
#include "support/FakeLoginItemService.h"
#include "support/FakeScheduler.h"
#include "support/Rendering.h"
#include "support/TestRegistry.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

// Lays the widgets left to right with no margins. The trailing stretch keeps each widget at its
// size hint, packed at the left instead of spread over the row. The layout reparents the widgets
// to `line`, and the caller takes ownership of `line` when it adds it to a layout.
QWidget *row(std::initializer_list<QWidget *> widgets)
{
    auto *line = new QWidget;
    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *widget : widgets)
        layout->addWidget(widget);
    layout->addStretch();
    return line;
}

// Every control of the kit, on the settings background of the current appearance.
class Gallery : public QWidget {
public:
    // `popover` is built from `scheduler`, which works only because `scheduler` is declared before
    // `popover` and members are initialised in declaration order.
    Gallery()
        : popover(scheduler)
    {
        // Without auto-fill the Window colour would not be painted. grab() would then miss the
        // background that the label checks compare against.
        setAutoFillBackground(true);
        QPalette background = palette();
        background.setColor(QPalette::Window, Palette::color(QStringLiteral("NewBackground")));
        setPalette(background);

        auto *columns = new QHBoxLayout(this);
        columns->setContentsMargins(24, 24, 24, 24);
        columns->setSpacing(24);
        // The stretch factors 3:2 give the settings column three fifths of the spare width and the
        // controls column two fifths.
        columns->addWidget(settingsColumn(), 3);
        columns->addWidget(controlsColumn(), 2);
        resize(1100, 900);

        // Made once the columns exist. render reads its boxGeometry to check that the open list
        // fits in the window.
        popoverHost = new PopoverHost(popover, this);
    }

    // Builds five DropdownItem rows under two SectionHeaders and presents them beside `dropdown`.
    // In render it runs after the window is shown, so the dropdown already has the laid-out
    // geometry that frameInHost reads.
    void openList()
    {
        auto *list = new QWidget;
        auto *layout = new QVBoxLayout(list);
        layout->setContentsMargins(12, 12, 12, 12);
        layout->setSpacing(0);
        // Every choice, whatever its id, just closes the list.
        const auto choose = [this](int) { popover.hidePopover(); };
        layout->addWidget(new SectionHeader(QStringLiteral("Font Weight")));
        // Captures the locals by reference. This is only safe because the lambda is used within
        // openList, and every row gets lastItem 4, the same count for the whole list.
        const auto item = [&](DropdownItem::Row fields) {
            fields.lastItem = 4;
            layout->addWidget(new DropdownItem(fields, highlight, choose));
        };
        // Each row turns on a different optional field from the plain first row, so a single
        // picture shows every variant of a row.
        item({QStringLiteral("Regular"), QStringLiteral("textformat.size"), std::nullopt, true, false, std::nullopt, false, 0});
        item({QStringLiteral("Bold"), QStringLiteral("textformat.size.larger"), std::nullopt, false, false, std::nullopt, false, 1});
        item({QStringLiteral("Heavy"), QStringLiteral("textformat.size.larger"), Palette::color(QStringLiteral("SystemRed")), false, true, std::nullopt, false, 2});
        layout->addWidget(new SectionHeader(QStringLiteral("Position")));
        item({QStringLiteral("Bottom Center"), QStringLiteral("arrow.down.circle.fill"), Palette::color(QStringLiteral("SystemBlue")), false, false, QStringLiteral("Centred on the bottom edge"), false, 3});
        item({QStringLiteral("More Positions"), QStringLiteral("square"), std::nullopt, false, false, std::nullopt, true, 4});
        // Sets the shared highlight that every row reads before the list is presented.
        highlight.setValue(1);
        // With the dropdown's frame in host coordinates, the 240 by 300 list starts 60 to the
        // right of the button and 150 above its top.
        const QRectF button = popover.frameInHost(dropdown);
        // Beside the button, in the free room of the right-hand column, so
        // that it covers none of the other controls.
        popover.present(list, QSizeF(240, 300), QPointF(button.right() + 60, button.top() - 150));
    }

private:
    QWidget *settingsColumn()
    {
        auto *rows = new QWidget;
        auto *layout = new QVBoxLayout(rows);
        layout->setContentsMargins(0, 0, 0, 0);
        // Puts a Divider after each row, including the last one.
        const auto add = [layout](SettingsRow *settingsRow) {
            layout->addWidget(settingsRow);
            layout->addWidget(new Divider);
        };
        auto *on = new ToggleSwitch;
        on->setChecked(true);
        add(settingsRow(QStringLiteral("Show Dock on All Displays"), QStringLiteral("A toggle that is on."), on));
        add(settingsRow(QStringLiteral("Hover Label"), QStringLiteral("A toggle that is off."), new ToggleSwitch));
        // The toggle works on the fake login service held by the gallery, not on the system's
        // login items.
        add(settingsRow(QStringLiteral("Launch at login"), QStringLiteral("Automatically launch Vantrel when signing in."),
                        new LaunchAtLoginToggle(loginItems)));

        // SliderScale takes a lower bound, an upper bound and a step, so this slider runs from 24
        // to 72 in steps of 2.
        auto *size = new CompactSlider(SliderScale(24, 72, 2), QStringLiteral("Default: 40"), SliderValueFormat::fractionDigits(0));
        size->setValue(48);
        add(settingsRow(QStringLiteral("App Icon Size"), QStringLiteral("A slider, pointer elsewhere."), size));
        auto *offset = new CompactSlider(SliderScale(0, 100, 5), QStringLiteral("Default: 25"), SliderValueFormat::fractionDigits(0));
        offset->setValue(25);
        // render sends an enter event to this slider so the picture shows its hover state.
        hoveredSlider = offset;
        add(settingsRow(QStringLiteral("Position Offset"), QStringLiteral("A slider under the pointer: handle and step marks."), offset));
        auto *speed = new CompactSlider(SliderScale(16, 128, 1), QStringLiteral("Default: 64"), SliderValueFormat::wholeNumber());
        // 200 lies above the upper bound of 128. The slider keeps the value instead of clamping
        // it, as outOfRangeValueIsShownNotWritten also checks.
        speed->setValue(200);
        add(settingsRow(QStringLiteral("Dock Size"), QStringLiteral("A stored value above the range is shown as it is."), speed));

        auto *position = new CustomSegmentedPicker({QStringLiteral("left"), QStringLiteral("bottom"), QStringLiteral("right")});
        position->setSelection(QStringLiteral("bottom"));
        add(settingsRow(QStringLiteral("Dock Position"), QStringLiteral("A segmented picker."), position));
        auto *badge = new CustomSegmentedPicker({QStringLiteral("Small"), QStringLiteral("Medium"), QStringLiteral("Large")});
        badge->setSelection(QStringLiteral("Medium"));
        add(settingsRow(QStringLiteral("Badge Size"), QStringLiteral("Another one."), badge));

        add(settingsRow(QStringLiteral("Background Color"), QStringLiteral("A colour well with opacity."),
                        new ColorPicker(QColor(0, 122, 255, 140))));
        // Kept so openList can anchor the list on this button.
        dropdown = new DropdownButton(QStringLiteral("Center"));
        add(settingsRow(QStringLiteral("App Alignment"), QStringLiteral("A dropdown; its list is open."), dropdown));
        auto *dockPosition = new DropdownButton(QStringLiteral("Bottom Center"));
        dockPosition->setChevron(DropdownButton::Chevron::SecondarySmall);
        dockPosition->setHorizontalPadding(12);
        add(settingsRow(QStringLiteral("Position"), QStringLiteral("The compact dropdown of the dock's position."), dockPosition));
        // The stretch keeps the rows packed at the top of the column.
        layout->addStretch();
        return rows;
    }

    QWidget *controlsColumn()
    {
        auto *column = new QWidget;
        auto *layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(16);

        const QColor blue = Palette::color(QStringLiteral("SystemBlue"));
        auto *apply = new StyledButton(QStringLiteral("Apply Settings"),
                                       std::make_unique<ModernButtonStyle>(blue, Qt::white, blue.darker(130)));
        auto *reset = new StyledButton(QStringLiteral("Reset"),
                                       std::make_unique<ModernButtonStyle>(Qt::transparent, Palette::color(QStringLiteral("PrimaryLabel")),
                                                                           Palette::color(QStringLiteral("SystemGray"))));
        reset->setSymbol(QStringLiteral("arrow.clockwise"));
        auto *held = new StyledButton(QStringLiteral("Held"), std::make_unique<ModernButtonStyle>(blue, Qt::white, blue));
        // render presses every button in this list before taking the picture and releases them
        // afterwards.
        pressedButtons << held;
        layout->addWidget(row({apply, reset, held}));

        auto *spacer = new StyledButton(QStringLiteral("Add Spacer"), std::make_unique<MinimalButtonStyle>());
        auto *heldMinimal = new StyledButton(QStringLiteral("Held"), std::make_unique<MinimalButtonStyle>());
        pressedButtons << heldMinimal;
        layout->addWidget(row({spacer, heldMinimal}));

        auto *firstRows = new QWidget;
        auto *firstLayout = new QVBoxLayout(firstRows);
        firstLayout->setContentsMargins(0, 0, 0, 0);
        firstLayout->addWidget(settingsRow(QStringLiteral("Blend Background"), QStringLiteral("Inside an open section."), new ToggleSwitch));
        // The third argument opens the section, so its toggle row shows. The second section stays
        // closed over an empty label.
        layout->addWidget(new CollapsibleSection(QStringLiteral("Background"), firstRows, true));
        layout->addWidget(new CollapsibleSection(QStringLiteral("Borders & Spacing"), new QLabel, false));

        // The same field at rest and a sixth of the way into a shake, 10 pt to the right.
        for (const qreal shake : {0.0, 1.0 / 6}) {
            // Per ShakeTest, a value of 1/6 with these parameters moves the field by +10, and 0
            // leaves it in place.
            auto *field = new QLineEdit(QStringLiteral("A rejected message"));
            auto *effect = new ShakeEffect(field);
            effect->setValue(shake);
            field->setGraphicsEffect(effect);
            layout->addWidget(field);
        }
        layout->addStretch();
        return column;
    }

public:
    // The order matters: `scheduler` must come before `popover`, which is built from it.
    FakeScheduler scheduler;
    FakeLoginItemService loginItems;
    PopoverState popover;
    DropdownHighlight highlight;
    // These pointers do not own their widgets; the gallery's child tree does. They are filled in
    // while the columns are built.
    PopoverHost *popoverHost = nullptr;
    DropdownButton *dropdown = nullptr;
    QWidget *hoveredSlider = nullptr;
    QList<QWidget *> pressedButtons;
};

} // namespace

class KitGalleryTest : public QObject {
    Q_OBJECT
private slots:
    // A desktop switching appearance while the window is open: every label
    // takes the new appearance's colours.
    void labelsFollowAnAppearanceSwitch()
    {
        // The application palette is global, so it is saved here and put back before the result is
        // checked.
        const QPalette original = QApplication::palette();
        Gallery gallery;
        gallery.show();
        // The switch comes after show() so the widgets must react to a live change, not only pick
        // up the palette when they are created.
        QApplication::setPalette(Rendering::darkPalette());
        // Delivers the events posted by the palette change so the widgets update before they are
        // inspected.
        QCoreApplication::sendPostedEvents();
        // No override is set, so the appearance counts as dark only when it follows the new
        // palette.
        QVERIFY(Appearance::isDark());
        const QStringList faults = Rendering::labelFaults(&gallery, Palette::color(QStringLiteral("NewBackground")));
        // Restored before QVERIFY2: a failing check returns early and would otherwise leave the
        // dark palette for later tests.
        QApplication::setPalette(original);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void render_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    void render()
    {
        QFETCH(bool, dark);
        const QPalette original = QApplication::palette();
        // In the light row the override is set, but the original palette stays in place.
        Appearance::setOverride(dark);
        if (dark)
            QApplication::setPalette(Rendering::darkPalette());

        {
            Gallery gallery;
            gallery.show();
            // A synthetic enter event gives the slider its hover state without moving the real
            // pointer.
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QApplication::sendEvent(gallery.hoveredSlider, &enter);
            for (QWidget *button : std::as_const(gallery.pressedButtons))
                QTest::mousePress(button, Qt::LeftButton);
            gallery.openList();
            // Waits for the animations to reach their end state so the picture does not catch a
            // transition part way through.
            Rendering::settleAnimations(&gallery);

            const QImage image = gallery.grab().toImage();
            // Gives one file per data row, such as kit-gallery-dark.png, in the test's build
            // directory.
            const QString path = QStringLiteral(QT_TESTCASE_BUILDDIR "/kit-gallery-%1.png")
                                     .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"));
            QVERIFY(image.save(path));

            const QStringList faults
                = Rendering::labelFaults(&gallery, Palette::color(QStringLiteral("NewBackground")));
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
            // The open list is whole inside the window, every row in reach.
            QVERIFY(gallery.rect().contains(gallery.popoverHost->boxGeometry()));
            // On failure, the title of the row that is out of reach names it.
            for (DropdownItem *item : gallery.popover.content()->findChildren<DropdownItem *>())
                QVERIFY2(Rendering::inReachOfThePointer(&gallery, item), qPrintable(item->row().title));
            // Releases the pressed buttons so no button stays held when the gallery is destroyed.
            for (QWidget *button : std::as_const(gallery.pressedButtons))
                QTest::mouseRelease(button, Qt::LeftButton);
        }

        QApplication::setPalette(original);
        // Clears the override so later tests follow the palette again.
        Appearance::setOverride(std::nullopt);
    }
};

VANTREL_TEST(KitGalleryTest)
#include "KitGalleryTest.moc"

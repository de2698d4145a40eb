#include "custom_settings/Custom_InteractionSettings.h"

#include "custom_settings/DockPosition.h"
#include "custom_settings/DropdownList.h"
#include "custom_settings/SettingRows.h"
#include "custom_settings/SettingsColumn.h"
#include "items/SettingsKeys.h"
#include "kit/controls/PlainLabel.h"
#include "kit/controls/SliderScale.h"
#include "kit/controls/ToggleSwitch.h"
#include "kit/pages/CollapsibleSection.h"
#include "kit/pages/SettingsRow.h"
#include "kit/popovers/PopoverManager.h"
#include "kit/style/KitFont.h"
#include "platform/look/Palette.h"
#include "platform/system/NotificationCenter.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace SettingRows;

namespace {

constexpr int spacing = 20;
// The hover animation that needs a full-width dock along the bottom or top.
constexpr int revealTitleID = 11;

ChoiceList revealModifiers()
{
    return {
        {
            { QStringLiteral("No Modifier"), { { "None", "None", "nosign", "SystemGray" } } },
            { QStringLiteral("Single Modifiers"),
                { { "Command", "Command", "command", "SystemGreen" }, { "Option", "Option", "option", "SystemGreen" },
                    { "Control", "Control", "control", "SystemGreen" } } },
            { QStringLiteral("Advanced Combinations"),
                { { "Option + Command", "Option, Command", "square.grid.3x3", "SystemBlue" },
                    { "Control + Option", "Control, Option", "slider.horizontal.3", "SystemBlue" },
                    { "Control + Option + Command", "Control, Option, Command", "square.stack.3d.up", "SystemBlue" },
                    { "Shift + Option + Command", "Shift, Option, Command", "rectangle.3.group", "SystemBlue" } } },
        },
        { 300, 0, 4, std::nullopt, QSizeF(300, 420), QPointF(-310, -210) }
    };
}

ChoiceList hoverAnimations()
{
    const auto plain = [](const char *name, const char *symbol, const char *tint) {
        return ListChoice { name, name, symbol, tint };
    };
    const auto described = [](const char *name, const char *symbol, const char *tint, const char *subtitle) {
        return ListChoice { name, name, symbol, tint, 1, QString::fromUtf8(subtitle) };
    };
    return {
        {
            { QStringLiteral("No Animation"), { { "None", QString(), "nosign", "SystemGray" } } },
            { QStringLiteral("Size"),
                { plain("Enlarge", "arrow.up.left.and.arrow.down.right", "SystemGreen"),
                    plain("Shrink", "arrow.down.right.and.arrow.up.left", "SystemGreen") } },
            { QStringLiteral("Movement"),
                { plain("Move Up", "arrow.up", "SystemPurple"), plain("Move Down", "arrow.down", "SystemPurple") } },
            { QStringLiteral("Transformations"),
                { plain("Flip", "arrow.2.squarepath", "SystemOrange"), plain("Spin", "goforward", "SystemOrange") } },
            { QStringLiteral("Visual Effects"),
                { described("Shadow", "drop", "SystemTeal", "Show a subtle glow behind the hovered icon"),
                    described(
                        "Backdrop", "sparkles", "SystemTeal", "Show a gray background behind the hovered app") } },
            { QStringLiteral("Focus Effects"),
                { plain("Dim", "circle.lefthalf.fill", "SystemPink"),
                    described("Dim Others", "circle.dotted", "SystemPink",
                        "Fades out other icons, highlighting the hovered one") } },
            { QStringLiteral("Title Effects"),
                { described("Reveal Title", "text.bubble", "SystemIndigo",
                    "If full width dock is enabled, you can choose to show the name of the hovered app to the "
                    "right of the icon") } },
        },
        { 300, 0, 4, 480, QSizeF(300, 480), QPointF(-310, -420) }
    };
}

// Animations whose strength the intensity does not set.
bool hasNoIntensity(const QString &animation)
{
    static const QStringList names { "Flip", "Spin", "Reveal Title", "None", "Dim", "Dim Others" };
    return names.contains(animation);
}

QLabel *tip(const QString &text)
{
    QLabel *label = PlainLabel::wrapped(text, KitFont::body());
    PlainLabel::setColour(label, Palette::color(QStringLiteral("SystemGray")));
    return label;
}

} // namespace

Custom_InteractionSettings::Custom_InteractionSettings(QWidget *parent)
    : QWidget(parent)
    , m_reserveScreenSpace(Keys::customDockReserveScreenSpace)
    , m_iconHoverAnimation(Keys::customDockIconHoverAnimation)
    , m_fullWidth(Keys::customDockFullWidth)
    , m_selectedPosition(Keys::customDockPosition)
    , m_hoverAnimationList(new DropdownList(hoverAnimations(), m_iconHoverAnimation, PopoverManager::shared(), this))
{
    m_hoverAnimationList->setDisabledRows([this](int id) {
        return id == revealTitleID && !(m_fullWidth.value() && !isSidePosition(m_selectedPosition.value()));
    });
    // "Reveal Title" is stored only for a full-width dock; the position is not asked.
    m_hoverAnimationList->setAccepts([this](int id) { return id != revealTitleID || m_fullWidth.value(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    layout->addWidget(new CollapsibleSection(QStringLiteral("Basic Interaction"), basicInteractionSection(), true));
    layout->addWidget(new CollapsibleSection(QStringLiteral("Icon Hover Effects"), hoverEffectsSection(), false));
    layout->addWidget(new CollapsibleSection(QStringLiteral("Additional Effects"), additionalEffectsSection(), false));
    layout->addWidget(tip(QStringLiteral("TIP: Drag any file into the dock to add it to a temporary file shelf.")));
    QLabel *optionTip = tip(QStringLiteral("Hold down the Option key while clicking an app in the dock to instantly "
                                           "hide and minimize it."));
    optionTip->setContentsMargins(0, 0, 0, 16);
    layout->addWidget(optionTip);

    updateConditionalRows();
    m_reserveScreenSpace.onChanged(this, [this] { updateConditionalRows(); });
    m_iconHoverAnimation.onChanged(this, [this] { updateConditionalRows(); });
}

QWidget *Custom_InteractionSettings::basicInteractionSection()
{
    m_basicRows = new SettingsColumn(spacing);
    SettingsRow *reveal = toggleRow(QStringLiteral("Hide/Show based on mouse position"),
        QStringLiteral("Automatically hide the dock and reveal based on mouse position."),
        Keys::customDockRevealOnHover);
    connect(static_cast<ToggleSwitch *>(reveal->control()), &ToggleSwitch::changed, this,
        &Custom_InteractionSettings::forceShowDockWhenRevealOff);
    m_basicRows->addRow(reveal);
    m_basicRows->addRow(
        sliderRow(QStringLiteral("Dock Hide/Show Speed"), QStringLiteral("Duration of the hide/show dock animation"),
            Keys::customDockHideShowAnimationDuration, SliderScale(0, 1, 0.05), QStringLiteral("Default: 0.15"), 2));
    m_basicRows->addRow(sliderRow(QStringLiteral("Dock Activation Delay"),
        QStringLiteral("Time before the dock appears after hovering. (Useful for preventing "
                       "accidental triggers.)"),
        Keys::customDockDebounceTime, SliderScale(0, 1, 0.05), QStringLiteral("Default: 0.10"), 2));
    m_basicRows->addRow(toggleRow(QStringLiteral("Hover Label"),
        QStringLiteral("Show a small label for the app you are currently hovering over in the dock."),
        Keys::customDockShowAppNameHoverLabel));
    m_basicRows->addRow(toggleRow(QStringLiteral("Reserve Screen Space"),
        QStringLiteral("Prevents any windows from overlapping the dock. Note: Works best when "
                       "auto hide is disabled."),
        Keys::customDockReserveScreenSpace));
    m_multiplierRow = sliderRow(QStringLiteral("Reserved Space Multiplier"),
        QStringLiteral("Adjust the reserved space between the dock and any windows. A value of "
                       "1.0 keeps the default spacing, 0 eliminates spacing, and 2 doubles it."),
        Keys::customDockReservedScreenSpaceMultiplier, SliderScale(0, 2, 0.1), QStringLiteral("Default: 1.0"), 1);
    m_basicRows->addRow(m_multiplierRow);
    auto *revealModifierList = new DropdownList(
        revealModifiers(), Setting<QString>(Keys::customDockRevealModifierKey), PopoverManager::shared(), this);
    SettingsRow *modifier = dropdownRow(QStringLiteral("Reveal Modifier Key"),
        QStringLiteral("Hold down a modifier key to instantly reveal the dock. Useful "
                       "for storing files and preventing unwanted hiding."),
        *revealModifierList, QStringLiteral("None"));
    modifier->control()->setMaximumWidth(250);
    m_basicRows->addRow(modifier);
    return m_basicRows;
}

QWidget *Custom_InteractionSettings::hoverEffectsSection()
{
    m_hoverRows = new SettingsColumn(spacing);
    m_hoverRows->addRow(dropdownRow(QStringLiteral("Icon Hover Animation"),
        QStringLiteral("Change the animation for hovering over apps in the dock."), *m_hoverAnimationList,
        QStringLiteral("None")));
    m_hoverRows->addRow(sliderRow(QStringLiteral("Icon Hover Animation Duration"),
        QStringLiteral("Duration of the icon hover animation"), Keys::customDockIconHoverAnimationDuration,
        SliderScale(0, 1, 0.05), QStringLiteral("Default: 0.1"), 2));
    m_intensityRow = sliderRow(QStringLiteral("Icon Hover Intensity"),
        QStringLiteral("Control the strength of the hover effect. For example, if \"Enlarge\" is "
                       "selected, it sets how much the icon scales on hover."),
        Keys::customDockIconHoverAnimationIntensity, SliderScale(0.9, 1.2, 0.01), QStringLiteral("Default: 1.0"), 2);
    m_hoverRows->addRow(m_intensityRow);
    m_backdropShapeRow = pickerRow(QStringLiteral("Icon Hover Backdrop Shape"),
        QStringLiteral("Choose between a complete circle or a rounded square for the shape of "
                       "the hover backdrop."),
        Keys::customDockIconHoverBackdropShape, { QStringLiteral("square"), QStringLiteral("circle") });
    m_hoverRows->addRow(m_backdropShapeRow);
    return m_hoverRows;
}

QWidget *Custom_InteractionSettings::additionalEffectsSection()
{
    auto *rows = new SettingsColumn(spacing);
    rows->addRow(toggleRow(QStringLiteral("Play Sound on Icon Hover"),
        QStringLiteral("Plays a subtle sound every time you hover over an icon in the dock."),
        Keys::customDockIconHoverPlaySound));
    rows->addRow(toggleRow(QStringLiteral("Play Sound on Icon Click"),
        QStringLiteral("Plays a subtle sound every time you click on an icon in the dock."),
        Keys::customDockIconClickPlaySound));
    rows->addRow(sliderRow(QStringLiteral("Sound Volume"),
        QStringLiteral("Volume of the sound that's played when hovering or clicking on an icon in the dock."),
        Keys::customDockIconHoverSoundVolume, SliderScale(0, 1, 0.1), QStringLiteral("Default: 0.2"), 1));
    return rows;
}

void Custom_InteractionSettings::updateConditionalRows()
{
    m_basicRows->setRowShown(m_multiplierRow, m_reserveScreenSpace.value());
    const QString animation = m_iconHoverAnimation.value();
    m_hoverRows->setRowShown(m_intensityRow, !hasNoIntensity(animation));
    m_hoverRows->setRowShown(m_backdropShapeRow, animation == u"Backdrop");
}

void Custom_InteractionSettings::forceShowDockWhenRevealOff(bool revealOnHover)
{
    if (!revealOnHover)
        Platform::notificationCenter().post(QStringLiteral("ForceShowDock"));
}

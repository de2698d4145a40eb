/*
 * Builds the "Interactions" page as three collapsible sections and two tips, with each row bound
 * to one key in the shared defaults. The reveal-key and hover-animation dropdowns are DropdownList
 * objects owned by the page and fed the choice tables below. The hover list also reads the
 * full-width and position keys to grey out or refuse Reveal Title. The multiplier, intensity and
 * backdrop-shape rows are shown or hidden by updateConditionalRows, which runs once during
 * construction and again whenever the reserve-space or hover-animation key changes.
 */
#include "custom_settings/Custom_InteractionSettings.h"

#include "custom_settings/DropdownList.h"
#include "custom_settings/SettingRows.h"
#include "custom_settings/SettingsColumn.h"
#include "items/DockPosition.h"
#include "items/HoverAnimation.h"
#include "items/SettingsKeys.h"
#include "kit/controls/PlainLabel.h"
#include "kit/controls/ToggleSwitch.h"
#include "kit/pages/CollapsibleSection.h"
#include "kit/pages/SettingsRow.h"
#include "kit/style/KitFont.h"
#include "platform/look/Palette.h"
#include "platform/system/NotificationCenter.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace SettingRows;

namespace {

// Space between the sections, and between the rows inside each section's column.
constexpr int groupSpacing = 20;

// Each entry pairs a shown title with the text stored in the key; for example, the row "Option +
// Command" stores "Option, Command". The look has no scroll height, so the list is a plain column.
// The popover is 300 wide and placed 310 left of the button's top-left, so its right edge ends 10
// to the left of the button.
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

// The row stores the animation's stored text and also shows it as its title. An empty stored text
// is titled "None" but is still stored as empty. A subtitle is set only when one is passed.
ListChoice hoverChoice(HoverAnimation animation, const char *symbol, const char *tint, const char *subtitle = nullptr)
{
    const QString stored = HoverAnimations::storedText(animation);
    ListChoice choice { stored.isEmpty() ? QStringLiteral("None") : stored, stored, symbol, tint };
    if (subtitle)
        choice.subtitle = QString::fromUtf8(subtitle);
    return choice;
}

// Same look as the modifier list but with a scroll height of 480, so the rows scroll inside a
// fixed 300 by 480 area. The popover opens 420 above the button's top.
ChoiceList hoverAnimations()
{
    using enum HoverAnimation;
    return { {
                 { QStringLiteral("No Animation"), { hoverChoice(None, "nosign", "SystemGray") } },
                 { QStringLiteral("Size"),
                     { hoverChoice(Enlarge, "arrow.up.left.and.arrow.down.right", "SystemGreen"),
                         hoverChoice(Shrink, "arrow.down.right.and.arrow.up.left", "SystemGreen") } },
                 { QStringLiteral("Movement"),
                     { hoverChoice(MoveUp, "arrow.up", "SystemPurple"),
                         hoverChoice(MoveDown, "arrow.down", "SystemPurple") } },
                 { QStringLiteral("Transformations"),
                     { hoverChoice(Flip, "arrow.2.squarepath", "SystemOrange"),
                         hoverChoice(Spin, "goforward", "SystemOrange") } },
                 { QStringLiteral("Visual Effects"),
                     { hoverChoice(Shadow, "drop", "SystemTeal", "Show a subtle glow behind the hovered icon"),
                         hoverChoice(
                             Backdrop, "sparkles", "SystemTeal", "Show a gray background behind the hovered app") } },
                 { QStringLiteral("Focus Effects"),
                     { hoverChoice(Dim, "circle.lefthalf.fill", "SystemPink"),
                         hoverChoice(DimOthers, "circle.dotted", "SystemPink",
                             "Fades out other icons, highlighting the hovered one") } },
                 { QStringLiteral("Title Effects"),
                     { hoverChoice(RevealTitle, "text.bubble", "SystemIndigo",
                         "If full width dock is enabled, you can choose to show the name of the hovered app to the "
                         "right of the icon") } },
             },
        { 300, 0, 4, 480, QSizeF(300, 480), QPointF(-310, -420) } };
}

// True only when the text parses to RevealTitle; text that does not parse gives false.
bool isRevealTitle(const QString &stored)
{
    return HoverAnimations::fromStoredText(stored) == HoverAnimation::RevealTitle;
}

// Whether the intensity row shows for the stored animation: not for those
// whose strength it does not set, nor for the presets' "None"; it does for
// the pane's own "None" and for a text of no animation.
bool showsIntensity(const QString &stored)
{
    using enum HoverAnimation;
    const std::optional<HoverAnimation> animation = HoverAnimations::fromStoredText(stored);
    return !animation || !QList { Flip, Spin, RevealTitle, NamedNone, Dim, DimOthers }.contains(*animation);
}

// A wrapped caption in the body font and system gray, used for the tips under the sections.
QLabel *tip(const QString &text)
{
    QLabel *label = PlainLabel::wrapped(text, KitFont::body());
    PlainLabel::setColour(label, Palette::color(QStringLiteral("SystemGray")));
    return label;
}

} // namespace

// The hover list is built in the initializer from m_iconHoverAnimation. This works only because
// the header declares the settings before m_hoverAnimationList; putting that member first would
// hand it a setting not yet constructed.
Custom_InteractionSettings::Custom_InteractionSettings(const PaneServices &services, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_reserveScreenSpace(Keys::customDockReserveScreenSpace, *m_services.defaults)
    , m_iconHoverAnimation(Keys::customDockIconHoverAnimation, *m_services.defaults)
    , m_fullWidth(Keys::customDockFullWidth, *m_services.defaults)
    , m_selectedPosition(Keys::customDockPosition, *m_services.defaults)
    , m_hoverAnimationList(new DropdownList(hoverAnimations(), m_iconHoverAnimation, *m_services.popover, this))
{
    // Asked for every row each time the list opens, so it reflects the position and width at that
    // moment. Reveal Title is greyed out unless the dock is full width and not vertical: a
    // full-width dock in a vertical position, or any dock that is not full width, disables it.
    m_hoverAnimationList->setDisabled([this](const QString &value) {
        const bool side = DockPosition::fromStoredText(m_selectedPosition.value()).isVertical();
        return isRevealTitle(value) && !(m_fullWidth.value() && !side);
    });
    // Reveal Title is stored only for a full-width dock; the position is not asked.
    m_hoverAnimationList->setAccepts(
        [this](const QString &value) { return !isRevealTitle(value) || m_fullWidth.value(); });

    // Sections stack 20 apart. The page sets no outer margin of its own and leaves that to
    // whatever holds it.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(groupSpacing);
    layout->addWidget(new CollapsibleSection(QStringLiteral("Basic Interaction"), basicInteractionSection(), true));
    layout->addWidget(new CollapsibleSection(QStringLiteral("Icon Hover Effects"), hoverEffectsSection(), false));
    layout->addWidget(new CollapsibleSection(QStringLiteral("Additional Effects"), additionalEffectsSection(), false));
    layout->addWidget(tip(QStringLiteral("TIP: Drag any file into the dock to add it to a temporary file shelf.")));
    QLabel *optionTip = tip(QStringLiteral("Hold down the Option key while clicking an app in the dock to instantly "
                                           "hide and minimize it."));
    optionTip->setContentsMargins(0, 0, 0, 16);
    layout->addWidget(optionTip);

    // Runs once before the connections are made, so the rows already match the stored values when
    // the page first shows. Later changes to either key run it again.
    updateConditionalRows();
    m_reserveScreenSpace.onChanged(this, [this] { updateConditionalRows(); });
    m_iconHoverAnimation.onChanged(this, [this] { updateConditionalRows(); });
}

QWidget *Custom_InteractionSettings::basicInteractionSection()
{
    m_basicRows = new SettingsColumn(groupSpacing);
    // The cast relies on toggleRow's control being a ToggleSwitch. Its changed signal carries the
    // new state to forceShowDockWhenRevealOff.
    SettingsRow *reveal = toggleRow(Keys::customDockRevealOnHover, *m_services.defaults);
    connect(static_cast<ToggleSwitch *>(reveal->control()), &ToggleSwitch::changed, this,
        &Custom_InteractionSettings::forceShowDockWhenRevealOff);
    m_basicRows->addRow(reveal);
    m_basicRows->addRow(sliderRow(Keys::customDockHideShowAnimationDuration, *m_services.defaults));
    m_basicRows->addRow(sliderRow(Keys::customDockDebounceTime, *m_services.defaults));
    m_basicRows->addRow(toggleRow(Keys::customDockShowAppNameHoverLabel, *m_services.defaults));
    m_basicRows->addRow(toggleRow(Keys::customDockReserveScreenSpace, *m_services.defaults));
    // Kept so that updateConditionalRows can hide it while no screen space is reserved.
    m_multiplierRow = sliderRow(Keys::customDockReservedScreenSpaceMultiplier, *m_services.defaults);
    m_basicRows->addRow(m_multiplierRow);
    // Parented to the page, so the list lives as long as the page does. The row's control is then
    // capped at 250 wide.
    auto *revealModifierList = new DropdownList(revealModifiers(),
        Setting<QString>(Keys::customDockRevealModifierKey, *m_services.defaults), *m_services.popover, this);
    SettingsRow *modifier = dropdownRow(*revealModifierList, QStringLiteral("None"));
    modifier->control()->setMaximumWidth(250);
    m_basicRows->addRow(modifier);
    return m_basicRows;
}

QWidget *Custom_InteractionSettings::hoverEffectsSection()
{
    m_hoverRows = new SettingsColumn(groupSpacing);
    m_hoverRows->addRow(dropdownRow(*m_hoverAnimationList, QStringLiteral("None")));
    m_hoverRows->addRow(sliderRow(Keys::customDockIconHoverAnimationDuration, *m_services.defaults));
    // The intensity and backdrop-shape rows are kept for updateConditionalRows. The shape picker
    // offers only square and circle.
    m_intensityRow = sliderRow(Keys::customDockIconHoverAnimationIntensity, *m_services.defaults);
    m_hoverRows->addRow(m_intensityRow);
    m_backdropShapeRow = pickerRow(Keys::customDockIconHoverBackdropShape,
        { QStringLiteral("square"), QStringLiteral("circle") }, *m_services.defaults);
    m_hoverRows->addRow(m_backdropShapeRow);
    return m_hoverRows;
}

QWidget *Custom_InteractionSettings::additionalEffectsSection()
{
    auto *rows = new SettingsColumn(groupSpacing);
    rows->addRow(toggleRow(Keys::customDockIconHoverPlaySound, *m_services.defaults));
    rows->addRow(toggleRow(Keys::customDockIconClickPlaySound, *m_services.defaults));
    rows->addRow(sliderRow(Keys::customDockIconHoverSoundVolume, *m_services.defaults));
    return rows;
}

// The multiplier shows only while space is reserved, and the backdrop shape only for Backdrop;
// intensity follows showsIntensity. For example, Backdrop shows both intensity and shape, and Spin
// shows neither.
void Custom_InteractionSettings::updateConditionalRows()
{
    m_basicRows->setRowShown(m_multiplierRow, m_reserveScreenSpace.value());
    const QString animation = m_iconHoverAnimation.value();
    m_hoverRows->setRowShown(m_intensityRow, showsIntensity(animation));
    m_hoverRows->setRowShown(
        m_backdropShapeRow, HoverAnimations::fromStoredText(animation) == HoverAnimation::Backdrop);
}

// Only switching reveal-on-hover off posts "ForceShowDock"; switching it on posts nothing.
void Custom_InteractionSettings::forceShowDockWhenRevealOff(bool revealOnHover) const
{
    if (!revealOnHover)
        m_services.notifications->post(QStringLiteral("ForceShowDock"));
}

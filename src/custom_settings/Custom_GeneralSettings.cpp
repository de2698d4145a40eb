/*
 * Builds the General tab: the native-Dock and custom-dock toggles, the position dropdown and the
 * layout rows. Toggles that affect running docks post notifications or apply native Dock changes
 * when clicked, and the layout rows appear or disappear as the position, full-width and show-time
 * settings change. The native Dock's state is reloaded off the GUI thread each time its toggle
 * appears.
 */
#include "custom_settings/Custom_GeneralSettings.h"

#include "custom_settings/DropdownList.h"
#include "custom_settings/SettingRows.h"
#include "custom_settings/SettingsColumn.h"
#include "items/DockPosition.h"
#include "items/SettingsKeys.h"
#include "kit/controls/ToggleSwitch.h"
#include "kit/pages/CollapsibleSection.h"
#include "kit/pages/SettingsRow.h"
#include "kit/popovers/DropdownButton.h"
#include "native/DockJobQueue.h"
#include "native/DockLessMode.h"
#include "native/DockSettingsControls.h"
#include "platform/system/NotificationCenter.h"

#include <QVBoxLayout>

using namespace SettingRows;

namespace {

constexpr int rowSpacing = 16;
constexpr int dividerPadding = 4;

ChoiceList positions()
{
    const auto position = [](const char *name, const char *symbol, const char *tint) {
        // Each position stores its own title as the value.
        return ListChoice { name, name, symbol, tint };
    };
    return { {
                 { QStringLiteral("Top Positions"),
                     { position("Top Left", "arrow.up.left.circle.fill", "SystemBlue"),
                         position("Top Center", "arrow.up.circle.fill", "SystemBlue"),
                         position("Top Right", "arrow.up.right.circle.fill", "SystemBlue") } },
                 { QStringLiteral("Side Positions"),
                     { position("Left", "arrow.left.circle.fill", "SystemGreen"),
                         position("Right", "arrow.right.circle.fill", "SystemGreen") } },
                 { QStringLiteral("Bottom Positions"),
                     { position("Bottom Left", "arrow.down.left.circle.fill", "SystemOrange"),
                         position("Bottom Center", "arrow.down.circle.fill", "SystemOrange"),
                         position("Bottom Right", "arrow.down.right.circle.fill", "SystemOrange") } },
             },
        { 220, 0, 8, std::nullopt, QSizeF(220, 420), QPointF(-230, -210) } };
}

// The one list serves both alignment rows; only how far the popover is lifted above the button
// differs.
ChoiceList alignments(qreal offsetUp)
{
    return { { { QString(),
                 { { "Start", "Start", "align.horizontal.left", "SystemBlue" },
                     { "Center", "Center", "align.horizontal.center", "SystemBlue" },
                     { "End", "End", "align.horizontal.right", "SystemBlue" } } } },
        { 220, 0, 4, std::nullopt, QSizeF(220, 140), QPointF(-230, -offsetUp) } };
}

} // namespace

Custom_GeneralSettings::Custom_GeneralSettings(const PaneServices &services, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_selectedPosition(Keys::customDockPosition, *m_services.defaults)
    , m_fullWidth(Keys::customDockFullWidth, *m_services.defaults)
    , m_showTimeInDock(Keys::customDockShowTime, *m_services.defaults)
    , m_dockSettings(*services.shell)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    layout->addWidget(
        new CollapsibleSection(QStringLiteral("Activation & Display"), activationAndDisplaySection(), true));
    layout->addWidget(
        new CollapsibleSection(QStringLiteral("Layout & Appearance"), layoutAndAppearanceSection(), false));

    // Sets the rows' visibility from the stored values before listening for changes.
    updateLayoutRows();
    m_selectedPosition.onChanged(this, [this] { updateLayoutRows(); });
    m_fullWidth.onChanged(this, [this] { updateLayoutRows(); });
    m_showTimeInDock.onChanged(this, [this] { updateLayoutRows(); });
}

QWidget *Custom_GeneralSettings::activationAndDisplaySection()
{
    auto *rows = new SettingsColumn(rowSpacing, SettingsColumn::Dividers::Between, dividerPadding);

    SettingsRow *disableDock
        = DockSettingsControls::toggleRow(m_dockSettings, QStringLiteral("Disable and Replace Native Dock"),
            QStringLiteral("Completely disable the native macOS dock, preventing it from "
                           "reappearing with mouse movement."),
            &DockTempSettings::disableDock);
    // Kept so the toggle can show a loading state while the native Dock is read.
    m_disableDockToggle = static_cast<ToggleSwitch *>(disableDock->control());
    // Each time the toggle appears, its value is read afresh from the native Dock.
    connect(m_disableDockToggle, &ToggleSwitch::appeared, this, &Custom_GeneralSettings::reloadNativeDockState);
    // Connected after the row's own write, so the field is stored first.
    connect(m_disableDockToggle, &ToggleSwitch::clicked, this, &Custom_GeneralSettings::moveNativeDockAside);
    rows->addRow(disableDock);

    SettingsRow *enable = toggleRow(Keys::customDock, *m_services.defaults);
    // Clicking posts a notification that shows or hides the custom dock according to the new
    // state.
    connect(static_cast<ToggleSwitch *>(enable->control()), &ToggleSwitch::clicked, this,
        &Custom_GeneralSettings::postDockVisibilityNotification);
    rows->addRow(enable);

    SettingsRow *allDisplays = toggleRow(Keys::customDockMirrorDisplay, *m_services.defaults);
    // Clicking posts a hide and then a show, making the dock come back with the new display
    // setting.
    connect(static_cast<ToggleSwitch *>(allDisplays->control()), &ToggleSwitch::clicked, this,
        &Custom_GeneralSettings::postDockRestartNotifications);
    rows->addRow(allDisplays);
    return rows;
}

QWidget *Custom_GeneralSettings::layoutAndAppearanceSection()
{
    m_layoutRows = new SettingsColumn(rowSpacing, SettingsColumn::Dividers::Between, dividerPadding);

    auto *positionList = new DropdownList(positions(), m_selectedPosition, *m_services.popover, this);
    SettingsRow *position = dropdownRow(*positionList);
    auto *positionButton = static_cast<DropdownButton *>(position->control());
    positionButton->setHorizontalPadding(12);
    positionButton->setChevron(DropdownButton::Chevron::SecondarySmall);
    m_layoutRows->addRow(position);
    m_layoutRows->addRow(sliderRow(Keys::customDockOffset, *m_services.defaults));

    SettingsRow *fullWidth = toggleRow(Keys::customDockFullWidth, *m_services.defaults);
    connect(static_cast<ToggleSwitch *>(fullWidth->control()), &ToggleSwitch::clicked, this,
        &Custom_GeneralSettings::resetAlignmentsOnFullWidthOff);
    m_layoutRows->addRow(fullWidth);

    // Kept so it can be hidden while the dock spans the full width.
    m_widthMultiplierRow = sliderRow(Keys::customDockWidthMultiplier, *m_services.defaults);
    m_layoutRows->addRow(m_widthMultiplierRow);
    m_layoutRows->addRow(toggleRow(Keys::customDockOpenAppsIndicator, *m_services.defaults));

    // Each alignment list gets its own setting, bound to its own key.
    auto *appAlignmentList = new DropdownList(alignments(80),
        Setting<QString>(Keys::customDockAppAlignment, *m_services.defaults), *m_services.popover, this);
    auto *timeAlignmentList = new DropdownList(alignments(120),
        Setting<QString>(Keys::customDockTimeAlignment, *m_services.defaults), *m_services.popover, this);
    // The alignment rows sit in a nested column so both can be hidden as one row of the outer
    // column.
    m_alignmentRows = new SettingsColumn(rowSpacing, SettingsColumn::Dividers::Between, dividerPadding);
    m_alignmentRows->addRow(dropdownRow(*appAlignmentList));
    m_timeAlignmentRow = dropdownRow(*timeAlignmentList);
    m_alignmentRows->addRow(m_timeAlignmentRow);
    m_layoutRows->addRow(m_alignmentRows);
    return m_layoutRows;
}

// The width multiplier shows only when not full width; the alignments show only when full width at
// the top or bottom, and the time alignment only when the time is shown. Full width on "Left" thus
// hides both alignments.
void Custom_GeneralSettings::updateLayoutRows()
{
    const bool fullWidth = m_fullWidth.value();
    m_layoutRows->setRowShown(m_widthMultiplierRow, !fullWidth);
    const bool side = DockPosition::fromStoredText(m_selectedPosition.value()).isVertical();
    m_layoutRows->setRowShown(m_alignmentRows, fullWidth && !side);
    m_alignmentRows->setRowShown(m_timeAlignmentRow, m_showTimeInDock.value());
}

void Custom_GeneralSettings::postDockVisibilityNotification(bool enabled) const
{
    m_services.notifications->post(enabled ? QStringLiteral("ForceShowDock") : QStringLiteral("ForceDisableDock"));
}

// A hide followed by a show, in that order, to restart the dock.
void Custom_GeneralSettings::postDockRestartNotifications() const
{
    m_services.notifications->post(QStringLiteral("ForceDisableDock"));
    m_services.notifications->post(QStringLiteral("ForceShowDock"));
}

void Custom_GeneralSettings::moveNativeDockAside(bool disableDock)
{
    // The current position goes along with the on/off state.
    m_dockSettings.applyDockLessMode(disableDock, DockPosition::fromStoredText(m_selectedPosition.value()));
}

void Custom_GeneralSettings::reloadNativeDockState()
{
    // The toggle shows as loading until the queued read of the native Dock returns.
    m_disableDockToggle->setLoading(true);
    DockJobQueue::shared().load(m_dockSettings.shellRunner(), this, [this](const DockTempSettings &settings) {
        DockTempSettings loaded = settings;
        // The toggle's value comes from showsDockLessMode on the loaded settings, not from the
        // loaded field as it stands.
        loaded.disableDock = showsDockLessMode(settings);
        m_dockSettings.setTempSettings(loaded);
        m_disableDockToggle->setLoading(false);
        emit nativeDockStateLoaded();
    });
}

// Turning full width off puts both alignments back to Center; turning it on changes nothing.
void Custom_GeneralSettings::resetAlignmentsOnFullWidthOff(bool fullWidth) const
{
    if (fullWidth)
        return;
    Setting<QString>(Keys::customDockTimeAlignment, *m_services.defaults).setValue(QStringLiteral("Center"));
    Setting<QString>(Keys::customDockAppAlignment, *m_services.defaults).setValue(QStringLiteral("Center"));
}

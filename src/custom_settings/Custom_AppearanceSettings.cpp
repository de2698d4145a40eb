/*
 * Builds the Appearance tab's three collapsible sections of setting rows, each row bound to its
 * key in the shared defaults. The open-app indicator rows are shown only while that indicator is
 * on, and follow the setting as it changes.
 */
#include "custom_settings/Custom_AppearanceSettings.h"

#include "custom_settings/SettingRows.h"
#include "custom_settings/SettingsColumn.h"
#include "items/SettingsKeys.h"
#include "kit/pages/CollapsibleSection.h"
#include "kit/pages/SettingsRow.h"

#include <QVBoxLayout>

using namespace SettingRows;

namespace {

// Used both between the sections and between the rows inside each one.
constexpr int spacing = 20;

SettingsColumn *rowColumn()
{
    return new SettingsColumn(spacing);
}

} // namespace

Custom_AppearanceSettings::Custom_AppearanceSettings(const PaneServices &services, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_openAppsIndicator(Keys::customDockOpenAppsIndicator, *m_services.defaults)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    layout->addWidget(new CollapsibleSection(QStringLiteral("Background"), backgroundSection(), true));
    layout->addWidget(new CollapsibleSection(QStringLiteral("Borders & Spacing"), bordersAndSpacingSection(), false));
    layout->addWidget(new CollapsibleSection(QStringLiteral("Icons & Indicators"), iconsAndIndicatorsSection(), false));

    // Runs after the sections are built, since it needs the icon column and the indicator rows.
    showIndicatorRows();
    m_openAppsIndicator.onChanged(this, [this] { showIndicatorRows(); });
}

QWidget *Custom_AppearanceSettings::backgroundSection()
{
    SettingsColumn *rows = rowColumn();
    rows->addRow(sliderRow(Keys::customDockOpacity, *m_services.defaults));
    rows->addRow(toggleRow(Keys::customDockBlendBackground, *m_services.defaults));
    rows->addRow(colorRow(Keys::customDockBackgroundColor, *m_services.defaults));
    return rows;
}

QWidget *Custom_AppearanceSettings::bordersAndSpacingSection()
{
    SettingsColumn *rows = rowColumn();
    rows->addRow(toggleRow(Keys::customDockShowBorderAroundDock, *m_services.defaults));
    rows->addRow(sliderRow(Keys::customDockCornerRadius, *m_services.defaults));
    rows->addRow(sliderRow(Keys::customDockAppSpacing, *m_services.defaults));
    return rows;
}

QWidget *Custom_AppearanceSettings::iconsAndIndicatorsSection()
{
    // Stored because showIndicatorRows later shows and hides rows inside this column.
    m_iconRows = rowColumn();
    m_iconRows->addRow(sliderRow(Keys::customDockIconSize, *m_services.defaults));
    m_iconRows->addRow(toggleRow(Keys::customDockCircularIcons, *m_services.defaults));
    // Kept in a list so they can be hidden and shown together.
    m_indicatorRows = {
        colorRow(Keys::customDockOpenAppsIndicatorColor, *m_services.defaults),
        toggleRow(Keys::customDockOpenAppsIndicatorFullBrightness, *m_services.defaults),
        toggleRow(Keys::customDockRectangularOpenAppsIndicator, *m_services.defaults),
        toggleRow(Keys::customDockInvertedFocusedOpenAppsIndicator, *m_services.defaults),
    };
    for (QWidget *row : m_indicatorRows)
        m_iconRows->addRow(row);
    return m_iconRows;
}

// Rows are hidden rather than removed, so their controls stay bound to their keys.
void Custom_AppearanceSettings::showIndicatorRows()
{
    const bool shown = m_openAppsIndicator.value();
    for (QWidget *row : m_indicatorRows)
        m_iconRows->setRowShown(row, shown);
}

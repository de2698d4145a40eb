#include "custom_settings/Custom_AppearanceSettings.h"

#include "custom_settings/SettingRows.h"
#include "custom_settings/SettingsColumn.h"
#include "items/SettingsKeys.h"
#include "kit/pages/CollapsibleSection.h"
#include "kit/pages/SettingsRow.h"
#include "platform/Platform.h"

#include <QVBoxLayout>

using namespace SettingRows;

namespace {

constexpr int spacing = 20;

SettingsColumn *rowColumn()
{
    return new SettingsColumn(spacing);
}

} // namespace

Custom_AppearanceSettings::Custom_AppearanceSettings(QWidget *parent)
    : QWidget(parent)
    , m_openAppsIndicator(Keys::customDockOpenAppsIndicator, Platform::defaults())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    layout->addWidget(new CollapsibleSection(QStringLiteral("Background"), backgroundSection(), true));
    layout->addWidget(new CollapsibleSection(QStringLiteral("Borders & Spacing"), bordersAndSpacingSection(), false));
    layout->addWidget(new CollapsibleSection(QStringLiteral("Icons & Indicators"), iconsAndIndicatorsSection(), false));

    showIndicatorRows();
    m_openAppsIndicator.onChanged(this, [this] { showIndicatorRows(); });
}

QWidget *Custom_AppearanceSettings::backgroundSection()
{
    SettingsColumn *rows = rowColumn();
    rows->addRow(sliderRow(Keys::customDockOpacity));
    rows->addRow(toggleRow(Keys::customDockBlendBackground));
    rows->addRow(colorRow(Keys::customDockBackgroundColor));
    return rows;
}

QWidget *Custom_AppearanceSettings::bordersAndSpacingSection()
{
    SettingsColumn *rows = rowColumn();
    rows->addRow(toggleRow(Keys::customDockShowBorderAroundDock));
    rows->addRow(sliderRow(Keys::customDockCornerRadius));
    rows->addRow(sliderRow(Keys::customDockAppSpacing));
    return rows;
}

QWidget *Custom_AppearanceSettings::iconsAndIndicatorsSection()
{
    m_iconRows = rowColumn();
    m_iconRows->addRow(sliderRow(Keys::customDockIconSize));
    m_iconRows->addRow(toggleRow(Keys::customDockCircularIcons));
    m_indicatorRows = {
        colorRow(Keys::customDockOpenAppsIndicatorColor),
        toggleRow(Keys::customDockOpenAppsIndicatorFullBrightness),
        toggleRow(Keys::customDockRectangularOpenAppsIndicator),
        toggleRow(Keys::customDockInvertedFocusedOpenAppsIndicator),
    };
    for (QWidget *row : m_indicatorRows)
        m_iconRows->addRow(row);
    return m_iconRows;
}

void Custom_AppearanceSettings::showIndicatorRows()
{
    const bool shown = m_openAppsIndicator.value();
    for (QWidget *row : m_indicatorRows)
        m_iconRows->setRowShown(row, shown);
}

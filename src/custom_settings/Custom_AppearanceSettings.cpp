#include "custom_settings/Custom_AppearanceSettings.h"

#include "custom_settings/SettingRows.h"
#include "custom_settings/SettingsColumn.h"
#include "items/SettingsKeys.h"
#include "kit/controls/SliderScale.h"
#include "kit/pages/CollapsibleSection.h"
#include "kit/pages/SettingsRow.h"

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
    , m_openAppsIndicator(Keys::customDockOpenAppsIndicator)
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
    rows->addRow(
        sliderRow(QStringLiteral("Background Opacity"), QStringLiteral("Change the background opacity of the dock."),
            Keys::customDockOpacity, SliderScale(0, 1, 0.05), QStringLiteral("Default: 0.5"), 2));
    rows->addRow(toggleRow(QStringLiteral("Blend Background"),
        QStringLiteral("Blends the dock with the content behind it, including wallpaper and open "
                       "apps. (Note: Best with low transparency and will override any background "
                       "color.)"),
        Keys::customDockBlendBackground));
    rows->addRow(colorRow(QStringLiteral("Background Color"),
        QStringLiteral("Change the background color of the dock."), Keys::customDockBackgroundColor));
    return rows;
}

QWidget *Custom_AppearanceSettings::bordersAndSpacingSection()
{
    SettingsColumn *rows = rowColumn();
    rows->addRow(toggleRow(QStringLiteral("Show Border Around Dock"),
        QStringLiteral("Show a beautiful thin, subtle border around the dock to better separate it "
                       "from other background content."),
        Keys::customDockShowBorderAroundDock));
    rows->addRow(sliderRow(QStringLiteral("Corner Radius"), QStringLiteral("Change the corner radius of the dock."),
        Keys::customDockCornerRadius, SliderScale(0, 48, 2), QStringLiteral("Default: 16"), 0));
    rows->addRow(
        sliderRow(QStringLiteral("App Spacing"), QStringLiteral("Change the spacing between apps in the dock."),
            Keys::customDockAppSpacing, SliderScale(0, 45, 1), QStringLiteral("Default: 20"), 0));
    return rows;
}

QWidget *Custom_AppearanceSettings::iconsAndIndicatorsSection()
{
    m_iconRows = rowColumn();
    m_iconRows->addRow(
        sliderRow(QStringLiteral("App Icon Size"), QStringLiteral("Change the size of apps in the dock."),
            Keys::customDockIconSize, SliderScale(24, 72, 2), QStringLiteral("Default: 40"), 0));
    m_iconRows->addRow(toggleRow(QStringLiteral("Circular App Icons"),
        QStringLiteral("Display app icons as circles instead of the default square shape. "
                       "(Some icons work better than others.)"),
        Keys::customDockCircularIcons));
    m_indicatorRows = {
        colorRow(QStringLiteral("Open App Indicator Color"),
            QStringLiteral("Change the color of the open apps indicator dot."), Keys::customDockOpenAppsIndicatorColor),
        toggleRow(QStringLiteral("Brighter Open App Indicator"),
            QStringLiteral("When off, only the active app's dot is bright; when on, all dots remain fully "
                           "bright. (Default is off)"),
            Keys::customDockOpenAppsIndicatorFullBrightness),
        toggleRow(QStringLiteral("Rectangular Open App Indicator"),
            QStringLiteral("Toggle whether the open app indicator beneath the icon should be a rectangle or dot."),
            Keys::customDockRectangularOpenAppsIndicator),
        toggleRow(QStringLiteral("Inverted Focused App Indicator"),
            QStringLiteral("Toggle to invert the indicator style for the foreground app. With this setting "
                           "enabled, if you use circular icons, the active app is highlighted with a rectangular "
                           "bar; if you use rectangular icons, it appears as a dot."),
            Keys::customDockInvertedFocusedOpenAppsIndicator),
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

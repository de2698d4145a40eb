/*
 * Builds the notification-badge column of the components sheet: a size picker, corner and colour
 * dropdowns and three toggles, each bound to its user-defaults key, followed by a footer note. The
 * two DropdownList objects take this column as their page, so they last as long as it does. Both
 * open in the component popover from the page services.
 */
#include "custom_settings/NotificationSettings.h"

#include "custom_settings/DropdownList.h"
#include "custom_settings/SettingRows.h"
#include "items/SettingsKeys.h"
#include "kit/controls/PlainLabel.h"
#include "kit/pages/SettingsRow.h"
#include "kit/style/KitFont.h"
#include "platform/look/Palette.h"

#include <QLabel>

using namespace SettingRows;

namespace {

// Four corner choices, all grey at 0.9 opacity with a matching arrow symbol; each corner's name
// fills both of the first two fields.
ChoiceList badgeCorners()
{
    const auto corner = [](const char *value, const char *symbol) {
        return ListChoice { value, value, symbol, "SystemGray", 0.9 };
    };
    return { { { QStringLiteral("Badge Alignment"),
                 {
                     corner("Top Left", "arrow.up.left.circle.fill"),
                     corner("Top Right", "arrow.up.right.circle.fill"),
                     corner("Bottom Right", "arrow.down.right.circle.fill"),
                     corner("Bottom Left", "arrow.down.left.circle.fill"),
                 } } },
        { 280, 0, 4, std::nullopt, QSizeF(280, 420), QPointF(-310, -230) } };
}

// Eight colour choices, each a filled circle tinted with the palette name given. Black and White
// pass plain colour names rather than system ones.
ChoiceList badgeColors()
{
    const auto colour = [](const char *name, const char *swatch) {
        return ListChoice { name, name, "circle.fill", swatch };
    };
    return { { { QStringLiteral("Colors"),
                 {
                     colour("Red", "SystemRed"),
                     colour("Orange", "SystemOrange"),
                     colour("Yellow", "SystemYellow"),
                     colour("Green", "SystemGreen"),
                     colour("Blue", "SystemBlue"),
                     colour("Pink", "SystemPink"),
                     colour("Black", "black"),
                     colour("White", "white"),
                 } } },
        { 280, 0, 4, 200, QSizeF(280, 200), QPointF(-310, -120) } };
}

} // namespace

NotificationSettings::NotificationSettings(const PaneServices &services, QWidget *parent)
    : SettingsColumn(20, Dividers::AfterEach, 0, parent)
    , m_services(services)
{
    // The lists must exist before their rows: dropdownRow takes them by reference and connects its
    // button's clicks to them.
    auto *badgeAlignment = new DropdownList(badgeCorners(),
        Setting<QString>(Keys::customDockNotificationBadgePosition, *m_services.defaults), *m_services.componentPopover,
        this);
    auto *badgeColor = new DropdownList(badgeColors(),
        Setting<QString>(Keys::customDockNotificationBadgeColor, *m_services.defaults), *m_services.componentPopover,
        this);
    // The three option texts are what the picker is bound against on the badge-size key.
    addRow(pickerRow(Keys::customDockNotificationBadgeSize,
        { QStringLiteral("Small"), QStringLiteral("Medium"), QStringLiteral("Large") }, *m_services.defaults));
    addRow(dropdownRow(*badgeAlignment));
    addRow(dropdownRow(*badgeColor));
    addRow(toggleRow(Keys::customDockNotificationBadgeBorder, *m_services.defaults));
    addRow(toggleRow(Keys::customDockNotificationBadgeBoldFont, *m_services.defaults));
    addRow(toggleRow(Keys::customDockNotificationBadgeSquareIcon, *m_services.defaults));

    // Added through addWidget, so unlike the rows it gets no divider. Its bottom margin of 16 sets
    // it off from the column's end.
    QLabel *footer = PlainLabel::create(QStringLiteral("Notifications update every 10 seconds"), KitFont::body());
    footer->setContentsMargins(0, 0, 0, 16);
    PlainLabel::setColour(footer, Palette::color(QStringLiteral("SystemGray")));
    addWidget(footer);
}

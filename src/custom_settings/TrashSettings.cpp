/*
 * Builds the trash column: a background toggle, an icon dropdown, a size slider and a theme
 * dropdown, with dividers only between rows. The choices are grouped into titled sections, and
 * each choice carries a short description. Both lists take this column as their page and open in
 * the component popover; the icon list is also held in m_trashIcon.
 */
#include "custom_settings/TrashSettings.h"

#include "custom_settings/DropdownList.h"
#include "custom_settings/SettingRows.h"
#include "items/SettingsKeys.h"
#include "kit/pages/SettingsRow.h"

using namespace SettingRows;

namespace {

// Both lists scroll in the whole height of their popover.
constexpr int listHeight = 420;

// The stored value fills both of the first two fields, and the description is read as UTF-8 text.
ListChoice described(const char *value, const char *symbol, const char *tint, qreal opacity, const char *description)
{
    return { value, value, symbol, tint, opacity, QString::fromUtf8(description) };
}

ChoiceList trashImages()
{
    // Four sections holding eight choices. Each value is the text stored under the trash-icon key.
    return {
        {
            { QStringLiteral("Minimalist"),
                { described("Minimalist", "archivebox", "SystemGray", 0.9, "A clean and minimal trash icon") } },
            { QStringLiteral("macOS"),
                { described("macOS Light", "trash", "SystemTeal", 1.0, "The default macOS trash can for light mode"),
                    described(
                        "macOS Dark", "trash.fill", "SystemBlue", 0.8, "The default macOS trash can for dark mode"),
                    described(
                        "Classic 3D", "cube.box", "SystemRed", 0.8, "The nostalgic macOS trash can from 2001") } },
            { QStringLiteral("Windows"),
                { described("Windows", "externaldrive", "SystemGreen", 0.9,
                      "The classic recycle bin found on Windows 10 and 11"),
                    described("Windows 95", "externaldrive.fill", "SystemGreen", 0.8,
                        "The recycle bin found on Windows 95 computers") } },
            { QStringLiteral("Other"),
                { described("Cartoon 3D (Full)", "smiley", "SystemYellow", 1.0, "A playful, cartoonish trash can."),
                    described("Cartoon 3D (Empty)", "smiley.fill", "SystemYellow", 1.0,
                        "A closed and empty version of the playful and cartoonish trash can.") } },
        },
        { 280, 0, 4, listHeight, QSizeF(280, 420), QPointF(-310, -240) }
    };
}

// Three sections holding nine choices. The fallback index below counts across sections, so index 1
// is the second choice of the first section.
ChoiceList trashThemes()
{
    ChoiceList list {
        {
            { QStringLiteral("Neutral Colors"),
                { described("Light", "sun.max.fill", "SystemYellow", 0.8, "A light background with soft white tones."),
                    described("Dark", "moon.fill", "SystemGray", 0.8, "A simple dark gray background.") } },
            { QStringLiteral("Nature Inspired"),
                { described("Earthy", "leaf.fill", "SystemGreen", 0.7, "A natural green and earthy palette."),
                    described(
                        "Ocean Blue", "drop.fill", "SystemBlue", 1.0, "A calming mix of deep blue and teal tones."),
                    described("Sunrise", "sunrise.fill", "SystemPink", 0.8,
                        "A blend of yellow and teal inspired by the morning sky.") } },
            { QStringLiteral("Bold and Vibrant"),
                { described("Vibrant", "sparkles", "SystemOrange", 1.0, "A bold mix of vibrant blue and purple."),
                    described("Firestorm", "flame.fill", "SystemRed", 0.9, "A fiery and intense red-orange gradient."),
                    described("Golden Amber", "bolt.fill", "SystemOrange", 0.8, "A rich blend of gold and amber hues."),
                    described("Steel", "hammer.fill", "SystemGray", 0.8,
                        "A gradient of gray and black with an industrial feel.") } },
        },
        { 280, 8, 4, listHeight, QSizeF(280, 420), QPointF(-310, -210) }
    };
    // A name the list does not know opens on "Dark".
    list.fallbackID = 1;
    return list;
}

} // namespace

// Between mode rather than the AfterEach used by the badge and clock columns, so no divider
// follows the last row.
TrashSettings::TrashSettings(const PaneServices &services, QWidget *parent)
    : SettingsColumn(20, Dividers::Between, 0, parent)
    , m_services(services)
    , m_trashIcon(new DropdownList(trashImages(), Setting<QString>(Keys::customDockTrashIcon, *m_services.defaults),
          *m_services.componentPopover, this))
{
    // Only this column keeps a pointer to the theme list; the list is reached afterwards through
    // its row's button connection.
    auto *trashTheme
        = new DropdownList(trashThemes(), Setting<QString>(Keys::customDockTrashBackgroundTheme, *m_services.defaults),
            *m_services.componentPopover, this);
    // The rows are added in display order.
    addRow(toggleRow(Keys::customDockShowTrashBackground, *m_services.defaults));
    addRow(dropdownRow(*m_trashIcon));
    addRow(sliderRow(Keys::customDockTrashSize, *m_services.defaults));
    addRow(dropdownRow(*trashTheme));
}

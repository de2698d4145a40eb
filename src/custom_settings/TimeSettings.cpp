/*
 * Builds the clock column: a style picker first, then the rows that apply only to the digital
 * clock, whose visibility follows the stored clock style. The style setting is watched, so a
 * change hides or shows every digital row together with its divider. Both font lists open in the
 * component popover. The weight list is also kept in a member, so fontWeightList can hand it out.
 */
#include "custom_settings/TimeSettings.h"

#include "custom_settings/DropdownList.h"
#include "custom_settings/SettingRows.h"
#include "items/SettingsKeys.h"
#include "kit/pages/SettingsRow.h"

using namespace SettingRows;

namespace {

// Both font lists share this one look.
const ListLook timeListLook { 220, 0, 4, std::nullopt, QSizeF(220, 420), QPointF(-230, -210) };

ChoiceList fontWeights()
{
    ChoiceList list { { { QStringLiteral("Font Weight"),
                          {
                              { "Light", "Light", "textformat.size", "SystemGray" },
                              { "Regular", "Regular", "textformat", {} },
                              { "Semibold", "Semibold", "bold", {} },
                              { "Bold", "Bold", "bold", {} },
                              { "Heavy", "Heavy", "textformat.size.larger", "black" },
                          } } },
        timeListLook };
    // Set false for both font lists, while the badge and trash lists keep ChoiceList's default.
    list.unknownIDCloses = false;
    return list;
}

ChoiceList fontDesigns()
{
    ChoiceList list { { { QStringLiteral("Font Design"),
                          {
                              { "Default", "Default", "character.book.closed", "SystemGray" },
                              { "Serif", "Serif", "textformat.alt", "SystemBrown" },
                              { "Monospaced", "Monospaced", "textformat.abc", "SystemIndigo" },
                              { "Rounded", "Rounded", "capsule", "SystemGreen" },
                          } } },
        timeListLook };
    list.unknownIDCloses = false;
    return list;
}

} // namespace

TimeSettings::TimeSettings(const PaneServices &services, QWidget *parent)
    : SettingsColumn(20, Dividers::AfterEach, 0, parent)
    , m_services(services)
    , m_clockStyle(Keys::customDockClockStyle, *m_services.defaults)
    , m_fontWeight(new DropdownList(fontWeights(),
          Setting<QString>(Keys::customDockTimeFontWeight, *m_services.defaults), *m_services.componentPopover, this))
{
    auto *fontDesign = new DropdownList(fontDesigns(),
        Setting<QString>(Keys::customDockTimeFontDesign, *m_services.defaults), *m_services.componentPopover, this);
    // Added outside m_digitalRows, so the style picker stays visible in both styles.
    addRow(pickerRow(
        Keys::customDockClockStyle, { QStringLiteral("analog"), QStringLiteral("digital") }, *m_services.defaults));
    // All digital rows are built up front and kept here, so showDigitalRows can toggle them
    // without rebuilding anything.
    m_digitalRows = {
        toggleRow(Keys::customDockShowDate, *m_services.defaults),
        colorRow(Keys::customDockTimeColor, *m_services.defaults),
        sliderRow(Keys::customDockTimeFontSizeAdjustment, *m_services.defaults),
        dropdownRow(*m_fontWeight),
        dropdownRow(*fontDesign),
        toggleRow(Keys::customDockTimeIsItalic, *m_services.defaults),
        sliderRow(Keys::customDockTimeLetterSpacing, *m_services.defaults),
        toggleRow(Keys::customDockTimeIsUppercase, *m_services.defaults),
        toggleRow(Keys::customDockTimeTextShadow, *m_services.defaults),
        toggleRow(Keys::customDockColonInsteadOfDot, *m_services.defaults),
        toggleRow(Keys::customDockUse12HourFormat, *m_services.defaults),
    };
    for (QWidget *row : m_digitalRows)
        addRow(row);
    // Applies the stored style once, before any change arrives, so the page opens in the right
    // state.
    showDigitalRows();
    // With this column as the context, the callback stops once the column is destroyed.
    m_clockStyle.onChanged(this, [this] { showDigitalRows(); });
}

void TimeSettings::showDigitalRows()
{
    // Any value other than exactly "digital", the empty text included, hides the rows.
    const bool digital = m_clockStyle.value() == u"digital";
    for (QWidget *row : m_digitalRows)
        setRowShown(row, digital);
}

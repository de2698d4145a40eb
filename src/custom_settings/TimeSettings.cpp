#include "custom_settings/TimeSettings.h"

#include "custom_settings/DropdownList.h"
#include "custom_settings/SettingRows.h"
#include "items/SettingsKeys.h"
#include "kit/pages/SettingsRow.h"
#include "kit/popovers/ComponentSheetPopoverManager.h"
#include "platform/Platform.h"

using namespace SettingRows;

namespace {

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

TimeSettings::TimeSettings(QWidget *parent)
    : SettingsColumn(20, Dividers::AfterEach, 0, parent)
    , m_clockStyle(Keys::customDockClockStyle, Platform::defaults())
    , m_fontWeight(
          new DropdownList(fontWeights(), Setting<QString>(Keys::customDockTimeFontWeight, Platform::defaults()),
              ComponentSheetPopoverManager::shared(), this))
{
    auto *fontDesign
        = new DropdownList(fontDesigns(), Setting<QString>(Keys::customDockTimeFontDesign, Platform::defaults()),
            ComponentSheetPopoverManager::shared(), this);
    addRow(pickerRow(Keys::customDockClockStyle, { QStringLiteral("analog"), QStringLiteral("digital") }));
    m_digitalRows = {
        toggleRow(Keys::customDockShowDate),
        colorRow(Keys::customDockTimeColor),
        sliderRow(Keys::customDockTimeFontSizeAdjustment),
        dropdownRow(*m_fontWeight),
        dropdownRow(*fontDesign),
        toggleRow(Keys::customDockTimeIsItalic),
        sliderRow(Keys::customDockTimeLetterSpacing),
        toggleRow(Keys::customDockTimeIsUppercase),
        toggleRow(Keys::customDockTimeTextShadow),
        toggleRow(Keys::customDockColonInsteadOfDot),
        toggleRow(Keys::customDockUse12HourFormat),
    };
    for (QWidget *row : m_digitalRows)
        addRow(row);
    showDigitalRows();
    m_clockStyle.onChanged(this, [this] { showDigitalRows(); });
}

void TimeSettings::showDigitalRows()
{
    const bool digital = m_clockStyle.value() == u"digital";
    for (QWidget *row : m_digitalRows)
        setRowShown(row, digital);
}

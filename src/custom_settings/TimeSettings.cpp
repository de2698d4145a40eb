#include "custom_settings/TimeSettings.h"

#include "custom_settings/DropdownList.h"
#include "custom_settings/SettingRows.h"
#include "items/SettingsKeys.h"
#include "kit/controls/SliderScale.h"
#include "kit/pages/SettingsRow.h"
#include "kit/popovers/ComponentSheetPopoverManager.h"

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
    , m_clockStyle(Keys::customDockClockStyle)
    , m_fontWeight(new DropdownList(fontWeights(), Setting<QString>(Keys::customDockTimeFontWeight),
          ComponentSheetPopoverManager::shared(), this))
{
    auto *fontDesign = new DropdownList(
        fontDesigns(), Setting<QString>(Keys::customDockTimeFontDesign), ComponentSheetPopoverManager::shared(), this);
    addRow(pickerRow(QStringLiteral("Clock Style"), QStringLiteral("Choose between a digital or analog clock."),
        Keys::customDockClockStyle, { QStringLiteral("analog"), QStringLiteral("digital") }));
    m_digitalRows = {
        toggleRow(QStringLiteral("Show Date"), QStringLiteral("Display the current date next to the time in the dock."),
            Keys::customDockShowDate),
        colorRow(QStringLiteral("Text Color"),
            QStringLiteral("Change the color of the time label. (Requires that 'Show Time' is enabled)"),
            Keys::customDockTimeColor),
        sliderRow(QStringLiteral("Font Size Adjustment"), QStringLiteral("Fine-tune the time label size."),
            Keys::customDockTimeFontSizeAdjustment, SliderScale(-10, 20, 1), QStringLiteral("Default: 0"), 0),
        dropdownRow(
            QStringLiteral("Font Weight"), QStringLiteral("Change the font weight for the time label."), *m_fontWeight),
        dropdownRow(
            QStringLiteral("Font Design"), QStringLiteral("Choose a design style for the time label."), *fontDesign),
        toggleRow(QStringLiteral("Italic"),
            QStringLiteral("Enable italic style for the time label. (Does not work with rounded font design)"),
            Keys::customDockTimeIsItalic),
        sliderRow(QStringLiteral("Letter Spacing"), QStringLiteral("Adjust spacing between characters."),
            Keys::customDockTimeLetterSpacing, SliderScale(-1, 5, 0.5), QStringLiteral("Default: 0"), 1),
        toggleRow(
            QStringLiteral("Uppercase"), QStringLiteral("Display time in uppercase."), Keys::customDockTimeIsUppercase),
        toggleRow(QStringLiteral("Text Shadow"), QStringLiteral("Enable shadow for the time label text."),
            Keys::customDockTimeTextShadow),
        toggleRow(QStringLiteral("Use Colon (:) as Time Separator"),
            QStringLiteral("Display a colon (:) instead of a dot (.) to separate hours and minutes in the dock "
                           "time label."),
            Keys::customDockColonInsteadOfDot),
        toggleRow(QStringLiteral("12-Hour Time Format"),
            QStringLiteral("Enable to display time in 12-hour format with AM/PM instead of 24-hour format."),
            Keys::customDockUse12HourFormat),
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

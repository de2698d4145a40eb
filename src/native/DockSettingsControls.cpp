/*
 * Builds widgets that bind one field of a DockSettings value in both directions. Each helper shows
 * the field once, redraws on every changed signal and writes user actions back with setField,
 * which itself emits changed. row picks the helper by the field's type through fieldOf's variant;
 * both row functions wrap the control with settingsRow.
 */
#include "native/DockSettingsControls.h"

#include "kit/controls/CompactSlider.h"
#include "kit/controls/CustomSegmentedPicker.h"
#include "kit/controls/SliderScale.h"
#include "kit/controls/SliderValueFormat.h"
#include "kit/controls/ToggleSwitch.h"
#include "native/DockSettings.h"

#include <cmath>

namespace {

QString utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

ToggleSwitch *toggle(DockSettings &settings, bool DockTempSettings::*field)
{
    auto *toggle = new ToggleSwitch;
    // Captures the settings by reference and the field by member pointer, so the settings must
    // outlive the toggle.
    const auto show = [toggle, &settings, field] { toggle->setChecked(settings.tempSettings().*field); };
    show();
    QObject::connect(&settings, &DockSettings::changed, toggle, show);
    // A click writes the field, emits changed and redraws this toggle with the value it already
    // shows.
    QObject::connect(toggle, &ToggleSwitch::clicked, &settings,
                     [&settings, field](bool on) { settings.setField(field, on); });
    return toggle;
}

// Whole numbers for a slider that moves in whole steps, else the digits of its step.
QWidget *slider(DockSettings &settings, const NativeDockKeys::Key &key, double DockTempSettings::*field)
{
    const NativeDockKeys::Range range = key.range.value();
    // Example: step 0.1 gives -log10 of 1, so one fraction digit; step 0.01 gives two; a step of 1
    // or more gives whole numbers.
    const SliderValueFormat format = range.step >= 1
        ? SliderValueFormat::wholeNumber()
        : SliderValueFormat::fractionDigits(int(std::lround(-std::log10(range.step))));
    auto *slider = new CompactSlider(SliderScale(range.minimum, range.maximum, range.step),
                                     QStringLiteral("Default: ") + QString::number(key.number()), format);
    const auto show = [slider, &settings, field] { slider->setValue(settings.tempSettings().*field); };
    show();
    QObject::connect(&settings, &DockSettings::changed, slider, show);
    QObject::connect(slider, &CompactSlider::valueEdited, &settings,
                     [&settings, field](double value) { settings.setField(field, value); });
    return slider;
}

QWidget *picker(DockSettings &settings, const NativeDockKeys::Key &key, QString DockTempSettings::*field)
{
    QStringList options;
    // Options keep the key's declared order of choice words.
    for (const std::string_view word : key.choices)
        options << utf8(word);
    auto *picker = new CustomSegmentedPicker(options);
    const auto show = [picker, &settings, field] { picker->setSelection(settings.tempSettings().*field); };
    show();
    QObject::connect(&settings, &DockSettings::changed, picker, show);
    QObject::connect(picker, &CustomSegmentedPicker::activated, &settings,
                     [&settings, field](const QString &option) { settings.setField(field, option); });
    return picker;
}

} // namespace

namespace DockSettingsControls {

SettingsRow *row(DockSettings &settings, const NativeDockKeys::Key &key)
{
    QWidget *control = std::visit(
        [&](auto field) -> QWidget * {
            using T = std::remove_cvref_t<decltype(std::declval<DockTempSettings>().*field)>;
            if constexpr (std::is_same_v<T, bool>)
                return toggle(settings, field);
            else if constexpr (std::is_same_v<T, double>)
                return slider(settings, key, field);
            else
                return picker(settings, key, field);
        },
        DockTempSettings::fieldOf(key));
    return settingsRow(utf8(key.title), utf8(key.caption), control);
}

SettingsRow *toggleRow(DockSettings &settings, const QString &title, const QString &caption,
                       bool DockTempSettings::*field)
{
    // Unlike row, the title and caption come from the caller and no key is involved, so any bool
    // field can be shown.
    return settingsRow(title, caption, toggle(settings, field));
}

} // namespace DockSettingsControls

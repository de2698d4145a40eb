#pragma once

#include "platform/settings/Setting.h"
#include "platform/settings/UserDefaults.h"

#include <QFlags>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <variant>

// How the custom dock's settings are declared: each once, in SettingsKeys.h,
// with everything the program says of it. The dock's reactions, the ranges
// its reads stay within, the settings pane's rows, the presets' checks and
// the shared themes all read that one table.
namespace Keys {

// What the dock does again when a key changes: the groups of keys whose
// change each part of the dock follows (DockSettingsWatcher has a signal a group).
enum class DockEffect {
    Rows = 0x1, // makes its items and their widgets
    Layout = 0x2, // places its content in the view
    Clock = 0x4, // formats and draws the clock
    Reveal = 0x8, // decides when it shows and hides
    Frames = 0x10, // places its windows and reserves screen space
    // What it draws again, a group for each part that draws it.
    Background = 0x20, // the dock's background, outline and border
    IconShape = 0x40, // the outline of the application and trash icons
    Indicator = 0x80, // the open-application indicator, and the room kept for it
    Badge = 0x100, // the notification badge
    Hover = 0x200, // every icon's hover effect
    Trash = 0x400, // the trash can's picture
};
Q_DECLARE_FLAGS(DockEffects, DockEffect)

// The numbers a setting takes: its reads stay within them, whatever is
// stored, and its slider offers them in steps of `step` (0: no slider).
struct NumberRange {
    double minimum;
    double maximum;
    double step = 0;
};

// All a declaration says of a setting beside its key, type and default.
struct Declaration {
    DockEffects effects = {};
    std::optional<NumberRange> range = std::nullopt;
    // The member of a shared theme that carries the setting; none keeps it out of themes.
    const char *themeMember = nullptr;
    // The settings pane's row: its title and the line beneath it; for a
    // slider, the text beside it and the digits of its value.
    const char *label = nullptr;
    const char *caption = nullptr;
    const char *defaultText = nullptr;
    int fractionDigits = 0;
};

using AnyKey = std::variant<SettingKey<bool>, SettingKey<double>, SettingKey<qint64>, SettingKey<QString>>;

// One declared setting.
struct KeyInfo {
    AnyKey key;
    QString name;
    QVariant defaultValue;
    DockEffects effects = {};
    std::optional<NumberRange> range;
    QString themeMember;
    QString label;
    QString caption;
    QString defaultText;
    int fractionDigits = 0;

    // Whether `value` is one this setting can take: of its type and, for a
    // number, finite and within its range.
    bool accepts(const QVariant &value) const;
};

// Adds a setting to the table, in order, and gives the key its readers bind to.
void declare(KeyInfo info);

template <typename T> SettingKey<T> declare(const char *name, T defaultValue, const Declaration &declaration)
{
    std::optional<ValueRange> range;
    if (declaration.range)
        range = ValueRange { declaration.range->minimum, declaration.range->maximum };
    const SettingKey<T> key { name, defaultValue, range };
    declare(KeyInfo { key, key.key(), QVariant::fromValue(defaultValue), declaration.effects, declaration.range,
        QString::fromLatin1(declaration.themeMember), QString::fromUtf8(declaration.label),
        QString::fromUtf8(declaration.caption), QString::fromUtf8(declaration.defaultText),
        declaration.fractionDigits });
    return key;
}

// The custom dock's settings in the order of the table.
const QList<KeyInfo> &customDockKeys();
// The declared setting stored under `name`; null for a key the table does not declare.
const KeyInfo *keyInfo(const QString &name);

} // namespace Keys

Q_DECLARE_OPERATORS_FOR_FLAGS(Keys::DockEffects)

#pragma once

#include "items/SettingsKeys.h"
#include "platform/settings/UserDefaults.h"
#include "themes/CustomDockSettings.h"

#include <QVariant>

#include <cmath>

// Values for the theme's keys that differ from every key's default, of the key's own type.
namespace ThemeValues {

inline QString keyName(const CustomDockSettings::Member &member)
{
    return std::visit([](const auto &key) { return key.key(); }, member.key);
}

inline QVariant defaultValue(const CustomDockSettings::Member &member)
{
    return std::visit([](const auto &key) { return QVariant::fromValue(key.defaultValue); }, member.key);
}

// Member `index`'s value that is not its default: texts with a comma and a
// quote, flipped switches, numbers with a fraction within the key's range.
inline QVariant offDefault(const CustomDockSettings::Member &member, int index)
{
    const QVariant standard = defaultValue(member);
    switch (standard.typeId()) {
    case QMetaType::QString:
        return QStringLiteral("Theme \"%1\", set").arg(index);
    case QMetaType::Bool:
        return !standard.toBool();
    default: {
        const Keys::KeyInfo *info = Keys::keyInfo(keyName(member));
        const std::optional<Keys::NumberRange> range = info ? info->range : std::nullopt;
        if (!range)
            return standard.toDouble() + 1.25 + index;
        // A point inside the range that the default is not.
        const double span = range->maximum - range->minimum;
        const double value = range->minimum + span * (1 + index % 5) / 8.0;
        return value == standard.toDouble() ? value + span / 16.0 : value;
    }
    }
}

// The typed value the dock reads for `member`.
inline QVariant typedRead(UserDefaults &defaults, const CustomDockSettings::Member &member)
{
    return std::visit([&defaults](const auto &key) { return QVariant::fromValue(Setting(key, defaults).value()); },
                      member.key);
}

inline void setAllOffDefault(UserDefaults &defaults)
{
    const QList<CustomDockSettings::Member> &members = CustomDockSettings::members();
    for (int i = 0; i < members.size(); ++i)
        defaults.setValue(keyName(members[i]), offDefault(members[i], i));
}

} // namespace ThemeValues

#pragma once

#include "platform/settings/KeyNotifier.h"
#include "platform/settings/UserDefaults.h"

#include <QObject>
#include <QString>

#include <algorithm>
#include <limits>
#include <optional>
#include <type_traits>

// A user-defaults key with its value type, the default it reads as when
// absent and, for a number, the range its reads stay within.
template <typename T>
struct SettingKey {
    const char *name;
    T defaultValue;
    std::optional<ValueRange> range = std::nullopt;

    QString key() const { return QString::fromLatin1(name); }
};

// A live binding to one user-defaults key: every read goes to the database,
// so a change made anywhere in the program is seen at the next use.
template <typename T>
class Setting {
public:
    explicit Setting(const SettingKey<T> &key, UserDefaults &defaults)
        : m_key(key.key())
        , m_default(key.defaultValue)
        , m_range(key.range)
        , m_defaults(&defaults)
    {
    }
    Setting(const QString &key, T defaultValue, UserDefaults &defaults)
        : m_key(key)
        , m_default(std::move(defaultValue))
        , m_defaults(&defaults)
    {
    }

    T value() const
    {
        if constexpr (std::is_same_v<T, bool>) {
            return m_defaults->boolValue(m_key, m_default);
        } else if constexpr (std::is_same_v<T, double>) {
            return m_defaults->doubleValue(m_key, m_default, m_range);
        } else if constexpr (std::is_same_v<T, qint64>) {
            return m_defaults->intValue(m_key, m_default, m_range);
        } else if constexpr (std::is_same_v<T, int>) {
            const qint64 whole = m_defaults->intValue(m_key, m_default, m_range);
            return int(std::clamp<qint64>(whole, std::numeric_limits<int>::min(),
                                          std::numeric_limits<int>::max()));
        } else {
            static_assert(std::is_same_v<T, QString>, "unsupported setting type");
            return m_defaults->stringValue(m_key, m_default);
        }
    }
    T operator()() const { return value(); }

    void setValue(const T &value) { m_defaults->setValue(m_key, QVariant::fromValue(value)); }

    const QString &key() const { return m_key; }
    const T &defaultValue() const { return m_default; }

    // Calls `slot` on every change of this key while `context` lives.
    template <typename Slot>
    QMetaObject::Connection onChanged(const QObject *context, Slot slot) const
    {
        return QObject::connect(m_defaults->notifier(m_key), &KeyNotifier::changed, context, std::move(slot));
    }

private:
    QString m_key;
    T m_default;
    std::optional<ValueRange> m_range;
    UserDefaults *m_defaults;
};

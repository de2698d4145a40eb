#include "platform/UserDefaults.h"

#include <QSettings>

#include <cmath>
#include <limits>

namespace {

// An INI file gives typed values back as text, so a stored "true" equals true.
bool sameValue(const QVariant &stored, const QVariant &value)
{
    if (stored.typeId() == value.typeId())
        return stored == value;
    return stored.typeId() == QMetaType::QString && value.typeId() != QMetaType::QByteArray
        && value.canConvert<QString>() && stored.toString() == value.toString();
}

} // namespace

UserDefaults::UserDefaults()
    // On Linux the native format is the INI file ~/.config/Vantrel/Vantrel.conf.
    : m_settings(std::make_unique<QSettings>(QStringLiteral("Vantrel"), QStringLiteral("Vantrel")))
{
}

UserDefaults::UserDefaults(const QString &fileName)
    : m_settings(std::make_unique<QSettings>(fileName, QSettings::IniFormat))
{
}

UserDefaults::~UserDefaults() = default;

QVariant UserDefaults::value(const QString &key, const QVariant &defaultValue) const
{
    return m_settings->value(key, defaultValue);
}

bool UserDefaults::contains(const QString &key) const
{
    return m_settings->contains(key);
}

void UserDefaults::setValue(const QString &key, const QVariant &value)
{
    if (m_settings->contains(key) && sameValue(m_settings->value(key), value))
        return;
    m_settings->setValue(key, value);
    // QSettings takes some spellings of a key as one: a write forgets every key read.
    m_stored.clear();
    emit changed(key);
}

void UserDefaults::remove(const QString &key)
{
    if (!m_settings->contains(key))
        return;
    m_settings->remove(key);
    m_stored.clear();
    emit changed(key);
}

QStringList UserDefaults::keys() const
{
    return m_settings->allKeys();
}

bool UserDefaults::boolValue(const QString &key, bool defaultValue) const
{
    return StoredValue::toBool(stored(key)).value_or(defaultValue);
}

double UserDefaults::doubleValue(const QString &key, double defaultValue) const
{
    return StoredValue::toDouble(stored(key)).value_or(defaultValue);
}

qint64 UserDefaults::intValue(const QString &key, qint64 defaultValue) const
{
    return StoredValue::toInt(stored(key)).value_or(defaultValue);
}

QString UserDefaults::stringValue(const QString &key, const QString &defaultValue) const
{
    return StoredValue::toString(stored(key)).value_or(defaultValue);
}

void UserDefaults::sync()
{
    m_settings->sync();
    m_stored.clear();
}

const QVariant &UserDefaults::stored(const QString &key) const
{
    if (const auto it = m_stored.constFind(key); it != m_stored.constEnd())
        return *it;
    return *m_stored.insert(key, m_settings->value(key));
}

namespace StoredValue {

std::optional<bool> toBool(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toLongLong() != 0;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        if (!std::isfinite(number))
            return std::nullopt;
        return number != 0;
    }
    case QMetaType::QString: {
        const QString text = value.toString().trimmed().toLower();
        if (text == u"true" || text == u"yes")
            return true;
        if (text == u"false" || text == u"no")
            return false;
        if (const auto number = toDouble(value))
            return *number != 0;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<double> toDouble(const QVariant &value)
{
    bool ok = false;
    double number = 0;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? 1.0 : 0.0;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        number = value.toDouble(&ok);
        break;
    case QMetaType::QString:
        number = value.toString().trimmed().toDouble(&ok);
        break;
    default:
        return std::nullopt;
    }
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

std::optional<qint64> toInt(const QVariant &value)
{
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
        return value.toLongLong();
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const qint64 whole = value.toString().trimmed().toLongLong(&ok);
        if (ok)
            return whole;
    }
    const auto number = toDouble(value);
    if (!number)
        return std::nullopt;
    // Whole numbers saturate at the ends of the 64-bit range.
    constexpr double limit = 9223372036854775807.0;
    if (*number >= limit)
        return std::numeric_limits<qint64>::max();
    if (*number <= -limit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(std::trunc(*number));
}

std::optional<QString> toString(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return std::nullopt;
    }
}

} // namespace StoredValue

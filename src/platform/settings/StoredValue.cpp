#include "platform/settings/StoredValue.h"

#include <cmath>
#include <limits>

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
        // NaN or infinity gives nothing rather than true.
        if (!std::isfinite(number))
            return std::nullopt;
        return number != 0;
    }
    case QMetaType::QString: {
        // Trimmed and lowered first, so " Yes " reads as true.
        const QString text = value.toString().trimmed().toLower();
        if (text == u"true" || text == u"yes")
            return true;
        if (text == u"false" || text == u"no")
            return false;
        // Numeric text counts by its value: "0.0" gives false, "2" gives true, "abc" gives
        // nothing.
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
        // Trimmed, so " 3.5 " still parses.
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
    // The literal rounds to 2^63 as a double, so every double at or above it would overflow the
    // cast; -limit is exactly -2^63, the minimum itself.
    if (*number >= limit)
        return std::numeric_limits<qint64>::max();
    if (*number <= -limit)
        return std::numeric_limits<qint64>::min();
    // Truncation goes toward zero: -2.7 gives -2.
    return static_cast<qint64>(std::trunc(*number));
}

std::optional<QString> toString(const QVariant &value)
{
    // Only text and byte arrays read as strings; a stored number gives nothing.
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

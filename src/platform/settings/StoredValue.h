#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// What a stored value reads as in each type, whatever was stored: nothing for
// a value that cannot be read as the type, or a number that is not finite;
// whole numbers saturate at the ends of the 64-bit range.
namespace StoredValue {
std::optional<bool> toBool(const QVariant &value);
std::optional<double> toDouble(const QVariant &value);
std::optional<qint64> toInt(const QVariant &value);
std::optional<QString> toString(const QVariant &value);
} // namespace StoredValue

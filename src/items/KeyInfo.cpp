/*
 * Holds the process-wide table of declared dock settings, filled by declare() in declaration
 * order, and checks candidate values against a setting's type and range.
 */
#include "items/KeyInfo.h"

// The table's declarations: whoever links the functions below gets them.
#include "items/SettingsKeys.h"

#include <cmath>

namespace Keys {

namespace {

// A function-local static exists before its first use, so declarations made during static
// initialisation in other files can append to it.
QList<KeyInfo> &table()
{
    static QList<KeyInfo> keys;
    return keys;
}

bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

} // namespace

bool KeyInfo::accepts(const QVariant &value) const
{
    // Bool and string settings take only values of exactly that type; any other setting takes any
    // numeric type, so an Int 3 passes for a double key.
    if (defaultValue.typeId() == QMetaType::Bool || defaultValue.typeId() == QMetaType::QString)
        return value.typeId() == defaultValue.typeId();
    if (!isNumber(value))
        return false;
    const double number = value.toDouble();
    if (!std::isfinite(number))
        return false;
    // Integer settings refuse fractions: 2.5 fails, 2.0 passes; range bounds are inclusive.
    if (defaultValue.typeId() == QMetaType::LongLong && number != std::trunc(number))
        return false;
    return !range || (number >= range->minimum && number <= range->maximum);
}

void declare(KeyInfo info)
{
    table().append(std::move(info));
}

const QList<KeyInfo> &customDockKeys()
{
    return table();
}

const KeyInfo *keyInfo(const QString &name)
{
    for (const KeyInfo &info : table()) {
        if (info.name == name)
            return &info;
    }
    return nullptr;
}

} // namespace Keys

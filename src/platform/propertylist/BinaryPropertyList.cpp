/*
 * Bridges QVariant trees and the binary codec. read decodes the bytes with plist::binary::read and
 * turns the resulting Value into a QVariant with toVariant. write goes the other way: fromVariant
 * maps the QVariant to a Value and refuses any type a property list cannot hold exactly, then
 * plist::binary::write encodes it. No state is kept between calls.
 */
#include "platform/propertylist/BinaryPropertyList.h"

#include "platform/propertylist/BinaryPlist.h"
#include "platform/propertylist/PropertyList.h"

#include <QDateTime>

#include <limits>

namespace {

// As deep as the binary form itself nests.
constexpr int maximumDepth = 256;

QString toQString(const plist::String &text)
{
    // QChar and char16_t are both one UTF-16 code unit, so the units pass through unchanged,
    // unpaired surrogates included; toPlistString below does the reverse.
    return QString(reinterpret_cast<const QChar *>(text.data()), qsizetype(text.size()));
}

plist::String toPlistString(const QString &text)
{
    return plist::String(reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size()));
}

QVariant toVariant(const plist::Value &value)
{
    // Dictionary keys become QString keys one for one, and each member converts recursively.
    if (const plist::Dictionary *map = value.get<plist::Dictionary>()) {
        QVariantMap result;
        for (const auto &[key, item] : *map)
            result.insert(toQString(key), toVariant(item));
        return result;
    }
    if (const plist::Array *list = value.get<plist::Array>()) {
        QVariantList result;
        result.reserve(qsizetype(list->size()));
        for (const plist::Value &item : *list)
            result.append(toVariant(item));
        return result;
    }
    if (const plist::String *text = value.get<plist::String>())
        return toQString(*text);
    if (const bool *flag = value.get<bool>())
        return *flag;
    if (const std::int64_t *number = value.get<std::int64_t>())
        return qint64(*number);
    if (const std::uint64_t *large = value.get<std::uint64_t>())
        return quint64(*large);
    if (const double *real = value.get<double>())
        return *real;
    // Dates stay as their double of seconds inside PropertyListDate rather than a QDateTime, so
    // writing them back gives the same bits.
    if (const plist::Date *date = value.get<plist::Date>())
        return QVariant::fromValue(PropertyListDate { date->seconds });
    const plist::Data &data = *value.get<plist::Data>();
    return QByteArray(data.bytes.data(), qsizetype(data.bytes.size()));
}

// Nothing for a value that has no exact property-list form.
std::optional<plist::Value> fromVariant(const QVariant &value, int depth)
{
    // Depth counts from 0 at the root, so a value 257 levels down refuses the whole conversion.
    if (depth > maximumDepth)
        return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        plist::Dictionary result;
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            // One member that cannot be converted refuses the whole map, not just that member.
            std::optional<plist::Value> item = fromVariant(it.value(), depth + 1);
            if (!item)
                return std::nullopt;
            result.emplace(toPlistString(it.key()), *std::move(item));
        }
        return plist::Value { std::move(result) };
    }
    case QMetaType::QVariantList:
    // A QStringList converts through toList into a list of QString variants, each read by the
    // QString case.
    case QMetaType::QStringList: {
        const QVariantList list = value.toList();
        plist::Array result;
        result.reserve(std::size_t(list.size()));
        for (const QVariant &item : list) {
            std::optional<plist::Value> converted = fromVariant(item, depth + 1);
            if (!converted)
                return std::nullopt;
            result.push_back(*std::move(converted));
        }
        return plist::Value { std::move(result) };
    }
    case QMetaType::QString:
        return plist::Value { toPlistString(value.toString()) };
    case QMetaType::Bool:
        return plist::Value { value.toBool() };
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::SChar:
        // Every signed width widens to int64 without change.
        return plist::Value { std::int64_t(value.toLongLong()) };
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar: {
        const quint64 number = value.toULongLong();
        // Values up to 2^63 - 1 stay int64, as Value requires; larger ones go unsigned, so quint64
        // 9223372036854775808 becomes uint64 while 5u becomes int64 5.
        if (number > quint64(std::numeric_limits<qint64>::max()))
            return plist::Value { std::uint64_t(number) };
        return plist::Value { std::int64_t(number) };
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return plist::Value { value.toDouble() };
    case QMetaType::QDateTime:
        // An invalid QDateTime has no moment to store, so it is refused.
        if (!value.toDateTime().isValid())
            return std::nullopt;
        return plist::Value { plist::Date { PropertyListDate::fromDateTime(value.toDateTime()).seconds } };
    case QMetaType::QByteArray: {
        const QByteArray data = value.toByteArray();
        return plist::Value { plist::Data { data.toStdString() } };
    }
    default:
        // PropertyListDate is a custom meta type, so it only matches here; any other type,
        // PropertyListUid and nullptr among them, gives nothing.
        if (value.metaType() == QMetaType::fromType<PropertyListDate>())
            return plist::Value { plist::Date { value.value<PropertyListDate>().seconds } };
        return std::nullopt;
    }
}

} // namespace

namespace BinaryPropertyList {

bool isBinary(QByteArrayView data)
{
    return plist::binary::isBinary(std::string_view(data.data(), std::size_t(data.size())));
}

std::optional<QVariant> read(QByteArrayView data, QString &error)
{
    std::string reason;
    const std::optional<plist::Value> value
        = plist::binary::read(std::string_view(data.data(), std::size_t(data.size())), reason);
    if (!value) {
        // error is set only on failure and is left untouched on success.
        error = QString::fromStdString(reason);
        return std::nullopt;
    }
    return toVariant(*value);
}

std::optional<QByteArray> write(const QVariant &value)
{
    const std::optional<plist::Value> converted = fromVariant(value, 0);
    if (!converted)
        return std::nullopt;
    // The binary writer can still refuse a value that converted, for instance a string holding a
    // NUL.
    const std::optional<std::string> data = plist::binary::write(*converted);
    if (!data)
        return std::nullopt;
    return QByteArray(data->data(), qsizetype(data->size()));
}

} // namespace BinaryPropertyList

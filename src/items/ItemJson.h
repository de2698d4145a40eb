#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// The JSON rules shared by the stored item records: required keys, optional
// keys that may be missing or null, and UUIDs in their 36-character form.
namespace ItemJson {

// Upper-case, without braces.
QString uuidText(const QUuid &id);
// Upper or lower case, 36 characters, no braces.
std::optional<QUuid> uuidFrom(const QJsonValue &value);

std::optional<QString> requiredString(const QJsonObject &object, const QString &key);

// Absent for a missing key or null; no value at all for another type.
struct OptionalString {
    bool valid = true;
    std::optional<QString> value;
};
OptionalString optionalString(const QJsonObject &object, const QString &key);

// Decodes every element with `Record::fromJson`; one bad element fails the list.
template <typename Record>
std::optional<QList<Record>> decodeList(const QJsonArray &array)
{
    QList<Record> records;
    records.reserve(array.size());
    for (const QJsonValue &value : array) {
        std::optional<Record> record = Record::fromJson(value);
        if (!record)
            return std::nullopt;
        records.append(std::move(*record));
    }
    return records;
}

template <typename Record>
QJsonArray encodeList(const QList<Record> &records)
{
    QJsonArray array;
    for (const Record &record : records)
        array.append(record.toJson());
    return array;
}

} // namespace ItemJson

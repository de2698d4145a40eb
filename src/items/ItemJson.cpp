/*
 * Readers and writers for item JSON fields; each reader gives nothing for a value of the wrong
 * type rather than converting it.
 */
#include "items/ItemJson.h"

namespace ItemJson {

QString uuidText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QUuid> uuidFrom(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString();
    // The length check rules out braced forms of 38 characters, which QUuid::fromString would also
    // parse.
    if (text.size() != 36)
        return std::nullopt;
    const QUuid id = QUuid::fromString(text);
    // A null result means the text did not parse, except for the one text that parses to the null
    // id itself.
    if (id.isNull() && text != QLatin1String("00000000-0000-0000-0000-000000000000"))
        return std::nullopt;
    return id;
}

std::optional<QString> requiredString(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

OptionalString optionalString(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    // A missing or null key is valid and absent; any other non-string type is invalid.
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isString())
        return {false, std::nullopt};
    return {true, value.toString()};
}

} // namespace ItemJson

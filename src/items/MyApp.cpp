/*
 * Converts a hidden application to and from a JSON object of an upper-case id text and a name.
 */
#include "items/MyApp.h"

#include "items/ItemJson.h"

QJsonObject MyApp::toJson() const
{
    return QJsonObject{
        {QStringLiteral("id"), ItemJson::uuidText(id)},
        {QStringLiteral("name"), name},
    };
}

std::optional<MyApp> MyApp::fromJson(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    const auto id = ItemJson::uuidFrom(object.value(QStringLiteral("id")));
    const auto name = ItemJson::requiredString(object, QStringLiteral("name"));
    // A non-object value reads as an empty object, whose missing fields fail as well.
    if (!value.isObject() || !id || !name)
        return std::nullopt;
    return MyApp{*id, *name};
}

/*
 * Converts a folder to and from a JSON object. fromJson gives nothing unless the id, name, path
 * and colour can all be read and the icon reading reports itself valid.
 */
#include "items/Folder.h"

#include "items/ItemJson.h"

QJsonObject Folder::toJson() const
{
    QJsonObject object{
        {QStringLiteral("id"), ItemJson::uuidText(id)},
        {QStringLiteral("name"), name},
        {QStringLiteral("path"), path},
        {QStringLiteral("color"), color},
    };
    // An absent icon is written as no key at all rather than as a null value.
    if (icon)
        object.insert(QStringLiteral("icon"), *icon);
    return object;
}

std::optional<Folder> Folder::fromJson(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    const auto id = ItemJson::uuidFrom(object.value(QStringLiteral("id")));
    const auto name = ItemJson::requiredString(object, QStringLiteral("name"));
    const auto path = ItemJson::requiredString(object, QStringLiteral("path"));
    const auto color = ItemJson::requiredString(object, QStringLiteral("color"));
    const auto icon = ItemJson::optionalString(object, QStringLiteral("icon"));
    // A value that is not an object is rejected even if the reads above returned something.
    if (!value.isObject() || !id || !name || !path || !color || !icon.valid)
        return std::nullopt;
    return Folder{*id, *name, *path, *color, icon.value};
}

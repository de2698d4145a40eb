#include "items/MyIncludedApps.h"

#include "items/ItemJson.h"

QJsonObject MyIncludedApps::toJson() const
{
    QJsonObject object{
        {QStringLiteral("id"), ItemJson::uuidText(id)},
        {QStringLiteral("name"), name},
        {QStringLiteral("bundleIdentifier"), bundleIdentifier},
        {QStringLiteral("filePath"), filePath},
    };
    if (iconPath)
        object.insert(QStringLiteral("iconPath"), *iconPath);
    return object;
}

std::optional<MyIncludedApps> MyIncludedApps::fromJson(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    const auto id = ItemJson::uuidFrom(object.value(QStringLiteral("id")));
    const auto name = ItemJson::requiredString(object, QStringLiteral("name"));
    const auto bundleIdentifier = ItemJson::requiredString(object, QStringLiteral("bundleIdentifier"));
    const auto filePath = ItemJson::requiredString(object, QStringLiteral("filePath"));
    const auto iconPath = ItemJson::optionalString(object, QStringLiteral("iconPath"));
    if (!value.isObject() || !id || !name || !bundleIdentifier || !filePath || !iconPath.valid)
        return std::nullopt;
    return MyIncludedApps{*id, *name, *bundleIdentifier, *filePath, iconPath.value};
}

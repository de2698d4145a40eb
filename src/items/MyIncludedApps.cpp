/*
 * Converts pinned entries to and from JSON, always writing a kind and leaving out a missing icon
 * path. Reading requires id, name, bundle identifier and file path as strings and allows a missing
 * or null icon path. The kind comes from the kind field or, when that is absent or unrecognised,
 * from the name.
 */
#include "items/MyIncludedApps.h"

#include "items/ItemJson.h"

namespace {

const QString kindKey = QStringLiteral("kind");
const QString applicationKind = QStringLiteral("application");
const QString spacerKind = QStringLiteral("spacer");
// A spacer's name, which is also how lists stored without kinds mark it.
const QString spacerName = QStringLiteral("Spacer");

MyIncludedApps::Kind kindOf(const QJsonObject &object, const QString &name)
{
    // toString() gives an empty text for a missing or non-string kind, which falls through to the
    // name test.
    const QString kind = object.value(kindKey).toString();
    if (kind == spacerKind)
        return MyIncludedApps::Kind::Spacer;
    if (kind == applicationKind)
        return MyIncludedApps::Kind::Application;
    // Without a recognised kind, only an entry named exactly "Spacer" is a spacer; every other
    // name reads as an application.
    return name == spacerName ? MyIncludedApps::Kind::Spacer : MyIncludedApps::Kind::Application;
}

} // namespace

MyIncludedApps MyIncludedApps::spacer()
{
    // A spacer has an empty bundle identifier and path and no icon.
    return MyIncludedApps{QUuid::createUuid(), spacerName, QString(), QString(), std::nullopt, Kind::Spacer};
}

QJsonObject MyIncludedApps::toJson() const
{
    QJsonObject object{
        {QStringLiteral("id"), ItemJson::uuidText(id)},
        {QStringLiteral("name"), name},
        {QStringLiteral("bundleIdentifier"), bundleIdentifier},
        {QStringLiteral("filePath"), filePath},
        {kindKey, kind == Kind::Spacer ? spacerKind : applicationKind},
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
    return MyIncludedApps{*id, *name, *bundleIdentifier, *filePath, iconPath.value, kindOf(object, *name)};
}

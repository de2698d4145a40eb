/*
 * Moves the custom dock's theme between the user's settings and JSON. members() lists the themed
 * keys once, and every other operation walks that list in order. read collects stored values,
 * toJson and fromJson convert to and from JSON, and write stores values back or removes keys.
 * exportCustomDockSettingsJSON chains read and toJson; applyCustomDockSettingsJSON chains fromJson
 * and write. Both only print their failures to standard output.
 */
#include "themes/CustomDockSettings.h"

#include "items/SettingsKeys.h"
#include "platform/settings/UserDefaults.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <iostream>

namespace {

QString keyName(const CustomDockSettings::Key &key)
{
    // Each alternative of the key variant provides key(), and std::visit picks the one held.
    return std::visit([](const auto &each) { return each.key(); }, key);
}

// The member's value in `json` if it has the member's JSON type.
std::optional<QVariant> memberValue(const QJsonValue &json, const CustomDockSettings::Key &key)
{
    // Text keys accept only JSON strings and bool keys only JSON booleans. Keys of every other
    // default type accept only JSON numbers, which come back as double. For example, "48" given as
    // a string for a number key leaves that member absent.
    return std::visit(
        [&json](const auto &each) -> std::optional<QVariant> {
            using T = std::decay_t<decltype(each.defaultValue)>;
            if constexpr (std::is_same_v<T, QString>) {
                if (json.isString())
                    return QVariant(json.toString());
            } else if constexpr (std::is_same_v<T, bool>) {
                if (json.isBool())
                    return QVariant(json.toBool());
            } else if (json.isDouble()) {
                return QVariant(json.toDouble());
            }
            return std::nullopt;
        },
        key);
}

// What `key` holds for the dock, the default when it holds nothing of its
// type. Numbers come as stored: the ranges the dock draws within are no part
// of a theme.
QVariant storedValue(UserDefaults &defaults, const CustomDockSettings::Key &key)
{
    return std::visit(
        [&defaults](const auto &each) {
            using T = std::decay_t<decltype(each.defaultValue)>;
            // Doubles are read raw through StoredValue so out-of-range values survive into the
            // theme. Every other type takes the value Setting reports.
            if constexpr (std::is_same_v<T, double>)
                return QVariant(StoredValue::toDouble(defaults.value(each.key())).value_or(each.defaultValue));
            else
                return QVariant::fromValue(Setting(each, defaults).value());
        },
        key);
}

} // namespace

const QList<CustomDockSettings::Member> &CustomDockSettings::members()
{
    // This static is built once, on first use. Keys with no theme member name are left out.
    static const QList<Member> members = [] {
        QList<Member> themed;
        for (const Keys::KeyInfo &info : Keys::customDockKeys()) {
            if (!info.themeMember.isEmpty())
                themed.append({info.themeMember, info.key});
        }
        return themed;
    }();
    return members;
}

CustomDockSettings CustomDockSettings::read(UserDefaults &defaults)
{
    CustomDockSettings settings;
    // Every member is set here, so a theme from read has no absent members.
    for (const Member &member : members())
        settings.setValue(member.name, storedValue(defaults, member.key));
    return settings;
}

std::optional<CustomDockSettings> CustomDockSettings::fromJson(const QByteArray &json, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // `error` is written without a null check, so callers must always pass one.
    if (parseError.error != QJsonParseError::NoError) {
        *error = parseError.errorString();
        return std::nullopt;
    }
    if (!document.isObject()) {
        *error = QStringLiteral("the top level is not a JSON object");
        return std::nullopt;
    }
    const QJsonObject object = document.object();
    CustomDockSettings settings;
    for (const Member &member : members()) {
        // A missing member comes back from value() as undefined, so memberValue rejects it the
        // same way as a member of the wrong type.
        if (const std::optional<QVariant> value = memberValue(object.value(member.name), member.key))
            settings.setValue(member.name, *value);
    }
    return settings;
}

std::optional<QByteArray> CustomDockSettings::toJson(QString *error) const
{
    QJsonObject object;
    for (const Member &member : members()) {
        const QVariant value = m_values.value(member.name);
        // Absent members are left out of the JSON, not written as null.
        if (!value.isValid())
            continue;
        // JSON has no form for these: written as they stand they would come back as null.
        if (value.typeId() == QMetaType::Double && !std::isfinite(value.toDouble())) {
            *error = QStringLiteral("%1 is not a finite number").arg(member.name);
            // One non-finite number, such as NaN or infinity, aborts the whole encoding; no
            // partial JSON is returned.
            return std::nullopt;
        }
        object.insert(member.name, QJsonValue::fromVariant(value));
    }
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

void CustomDockSettings::write(UserDefaults &defaults) const
{
    for (const Member &member : members()) {
        const QString key = keyName(member.key);
        QVariant value = m_values.value(member.name);
        if (!value.isValid()) {
            // Removing the key, rather than storing a default, lets whatever reads that key apply
            // its own default.
            defaults.remove(key);
            continue;
        }
        // An intensity of 0 would leave the hover effect without motion.
        if (key == Keys::customDockIconHoverAnimationIntensity.key() && value.toDouble() == 0)
            value = 1.0;
        // The value is stored with its QVariant type as it is. Numbers from fromJson are therefore
        // stored as double.
        defaults.setValue(key, value);
    }
}

std::optional<QString> exportCustomDockSettingsJSON(UserDefaults &defaults)
{
    QString error;
    // read fills every member, so export fails only on a non-finite stored number.
    const std::optional<QByteArray> json = CustomDockSettings::read(defaults).toJson(&error);
    if (!json) {
        std::cout << "Failed to encode DockSettings: " << error.toStdString() << std::endl;
        return std::nullopt;
    }
    return QString::fromUtf8(*json);
}

void applyCustomDockSettingsJSON(const QString &json, UserDefaults &defaults)
{
    QString error;
    const std::optional<CustomDockSettings> settings = CustomDockSettings::fromJson(json.toUtf8(), &error);
    if (!settings) {
        std::cout << "Failed to decode DockSettings from JSON: " << error.toStdString() << std::endl;
        return;
    }
    // Settings are written only after the whole text has decoded, so a bad theme never applies
    // halfway.
    settings->write(defaults);
    std::cout << "Dock settings loaded from JSON and applied to AppStorage." << std::endl;
}

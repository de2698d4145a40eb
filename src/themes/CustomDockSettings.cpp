#include "themes/CustomDockSettings.h"

#include "items/SettingsKeys.h"
#include "platform/settings/UserDefaults.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <iostream>

namespace {

const QString intensityMember = QStringLiteral("iconHoverAnimationIntensity");

QString keyName(const CustomDockSettings::Key &key)
{
    return std::visit([](const auto &each) { return each.key(); }, key);
}

// The member's value in `json` if it has the member's JSON type.
std::optional<QVariant> memberValue(const QJsonValue &json, const CustomDockSettings::Key &key)
{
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
    using namespace Keys;
    static const QList<Member> table{
        {QStringLiteral("selectedPosition"), customDockPosition},
        {QStringLiteral("showDockOnAllDisplays"), customDockMirrorDisplay},
        {QStringLiteral("offset"), customDockOffset},
        {QStringLiteral("fullWidth"), customDockFullWidth},
        {QStringLiteral("widthMultiplier"), customDockWidthMultiplier},
        {QStringLiteral("appAlignment"), customDockAppAlignment},
        {QStringLiteral("timeAlignment"), customDockTimeAlignment},
        {QStringLiteral("openAppsIndicator"), customDockOpenAppsIndicator},
        {QStringLiteral("rectangularOpenAppsIndicator"), customDockRectangularOpenAppsIndicator},
        {QStringLiteral("invertedFocusedOpenAppsIndicator"), customDockInvertedFocusedOpenAppsIndicator},
        {QStringLiteral("showBorderAroundDock"), customDockShowBorderAroundDock},
        {QStringLiteral("customDockOpacity"), customDockOpacity},
        {QStringLiteral("cornerRadius"), customDockCornerRadius},
        {QStringLiteral("appSpacing"), customDockAppSpacing},
        {QStringLiteral("backgroundColorHex"), customDockBackgroundColor},
        {QStringLiteral("blendBackground"), customDockBlendBackground},
        {QStringLiteral("timeColorHex"), customDockTimeColor},
        {QStringLiteral("iconSize"), customDockIconSize},
        {QStringLiteral("circularIcons"), customDockCircularIcons},
        {QStringLiteral("onlyRevealOnHover"), customDockRevealOnHover},
        {QStringLiteral("iconHoverAnimation"), customDockIconHoverAnimation},
        {QStringLiteral("iconHoverAnimationDuration"), customDockIconHoverAnimationDuration},
        {QStringLiteral("iconHoverBackdropShape"), customDockIconHoverBackdropShape},
        {intensityMember, customDockIconHoverAnimationIntensity},
        {QStringLiteral("playSoundOnIconHover"), customDockIconHoverPlaySound},
        {QStringLiteral("playSoundOnIconClick"), customDockIconClickPlaySound},
        {QStringLiteral("iconHoverSoundVolume"), customDockIconHoverSoundVolume},
        {QStringLiteral("clockStyle"), customDockClockStyle},
        {QStringLiteral("showTimeInDock"), customDockShowTime},
        {QStringLiteral("showDateInDock"), customDockShowDate},
        {QStringLiteral("showLaunchpadInDock"), customDockShowLaunchpad},
        {QStringLiteral("showTrashInDock"), customDockShowTrash},
        {QStringLiteral("showColonInsteadOfDot"), customDockColonInsteadOfDot},
        {QStringLiteral("showPersistentAppsAfterOpen"), customDockShowPersistentAppsAfterOpen},
        {QStringLiteral("onlyShowPersistentApps"), customDockOnlyShowPersistentApps},
        {QStringLiteral("separatePersistentAndOpenAppsWithDivider"), customDockSeparatePersistentAndOpenAppsWithDivider},
        {QStringLiteral("timeFontSizeAdjustment"), customDockTimeFontSizeAdjustment},
        {QStringLiteral("timeFontWeight"), customDockTimeFontWeight},
        {QStringLiteral("timeFontDesign"), customDockTimeFontDesign},
        {QStringLiteral("timeIsItalic"), customDockTimeIsItalic},
        {QStringLiteral("timeIsUppercase"), customDockTimeIsUppercase},
        {QStringLiteral("timeLetterSpacing"), customDockTimeLetterSpacing},
        {QStringLiteral("timeTextShadow"), customDockTimeTextShadow},
        {QStringLiteral("openAppsIndicatorColorHex"), customDockOpenAppsIndicatorColor},
        {QStringLiteral("reserveScreenSpace"), customDockReserveScreenSpace},
        {QStringLiteral("reservedSpaceMultiplier"), customDockReservedScreenSpaceMultiplier},
        {QStringLiteral("revealModifierKey"), customDockRevealModifierKey},
        {QStringLiteral("showTrashBackground"), customDockShowTrashBackground},
        {QStringLiteral("selectedTrashIcon"), customDockTrashIcon},
        {QStringLiteral("trashIconSize"), customDockTrashSize},
        {QStringLiteral("selectedTrashBackgroundTheme"), customDockTrashBackgroundTheme},
        {QStringLiteral("showNotifications"), customDockShowNotifications},
        {QStringLiteral("notificationBadgeSize"), customDockNotificationBadgeSize},
        {QStringLiteral("notificationBadgePosition"), customDockNotificationBadgePosition},
        {QStringLiteral("notificationBadgeColor"), customDockNotificationBadgeColor},
        {QStringLiteral("notificationBadgeBoldFont"), customDockNotificationBadgeBoldFont},
        {QStringLiteral("notificationBadgeSquareIcon"), customDockNotificationBadgeSquareIcon},
        {QStringLiteral("notificationBadgeBorder"), customDockNotificationBadgeBorder},
        {QStringLiteral("dockHideShowAnimationDuration"), customDockHideShowAnimationDuration},
        {QStringLiteral("showAppNameHoverLabel"), customDockShowAppNameHoverLabel},
    };
    return table;
}

CustomDockSettings CustomDockSettings::read(UserDefaults &defaults)
{
    CustomDockSettings settings;
    for (const Member &member : members())
        settings.setValue(member.name, storedValue(defaults, member.key));
    return settings;
}

std::optional<CustomDockSettings> CustomDockSettings::fromJson(const QByteArray &json, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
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
        if (!value.isValid())
            continue;
        // JSON has no form for these: written as they stand they would come back as null.
        if (value.typeId() == QMetaType::Double && !std::isfinite(value.toDouble())) {
            *error = QStringLiteral("%1 is not a finite number").arg(member.name);
            return std::nullopt;
        }
        object.insert(member.name, QJsonValue::fromVariant(value));
    }
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

void CustomDockSettings::write(UserDefaults &defaults) const
{
    for (const Member &member : members()) {
        QVariant value = m_values.value(member.name);
        if (!value.isValid()) {
            defaults.remove(keyName(member.key));
            continue;
        }
        // An intensity of 0 would leave the hover effect without motion.
        if (member.name == intensityMember && value.toDouble() == 0)
            value = 1.0;
        defaults.setValue(keyName(member.key), value);
    }
}

std::optional<QString> exportCustomDockSettingsJSON(UserDefaults &defaults)
{
    QString error;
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
    settings->write(defaults);
    std::cout << "Dock settings loaded from JSON and applied to AppStorage." << std::endl;
}

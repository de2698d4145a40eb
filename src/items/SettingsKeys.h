#pragma once

#include "items/SettingsRanges.h"
#include "platform/settings/Setting.h"

#include <QFlags>
#include <QList>
#include <QString>
#include <QVariant>

// Every user-defaults key of the program with its type and default. Readers
// bind to these: `Setting<double> iconSize(Keys::customDockIconSize);`.
namespace Keys {

// The custom dock.
inline const SettingKey<bool> customDock{"CustomDock", false};
inline const SettingKey<QString> customDockPosition{"CustomDockPosition", QStringLiteral("Bottom Center")};
inline const SettingKey<bool> customDockMirrorDisplay{"CustomDockMirrorDisplay", true};
inline const SettingKey<double> customDockOffset{"CustomDockOffset", 25.0};
inline const SettingKey<bool> customDockFullWidth{"CustomDockFullWidth", false};
inline const SettingKey<double> customDockWidthMultiplier{"CustomDockWidthMultiplier", 1.0};
inline const SettingKey<QString> customDockAppAlignment{"CustomDockAppAlignment", QStringLiteral("Center")};
inline const SettingKey<QString> customDockTimeAlignment{"CustomDockTimeAlignment", QStringLiteral("Center")};
inline const SettingKey<double> customDockOpacity{"CustomDockOpacity", 0.5};
inline const SettingKey<double> customDockCornerRadius{"CustomDockCornerRadius", 16.0};
inline const SettingKey<double> customDockAppSpacing{"CustomDockAppSpacing", 20.0};
inline const SettingKey<double> customDockIconSize{"CustomDockIconSize", 40.0};
inline const SettingKey<QString> customDockBackgroundColor{"CustomDockBackgroundColor", QStringLiteral("#000000")};
inline const SettingKey<bool> customDockBlendBackground{"CustomDockBlendBackground", true};
inline const SettingKey<bool> customDockShowBorderAroundDock{"CustomDockShowBorderAroundDock", true};
inline const SettingKey<bool> customDockCircularIcons{"CustomDockCircularIcons", false};
inline const SettingKey<bool> customDockOpenAppsIndicator{"CustomDockOpenAppsIndicator", true};
inline const SettingKey<QString> customDockOpenAppsIndicatorColor{"CustomDockOpenAppsIndicatorColor", QStringLiteral("#8e8e93")};
inline const SettingKey<bool> customDockOpenAppsIndicatorFullBrightness{"CustomDockOpenAppsIndicatorFullBrightness", false};
inline const SettingKey<bool> customDockRectangularOpenAppsIndicator{"CustomDockRectangularOpenAppsIndicator", false};
inline const SettingKey<bool> customDockInvertedFocusedOpenAppsIndicator{"CustomDockInvertedFocusedOpenAppsIndicator", false};
inline const SettingKey<bool> customDockShowTime{"CustomDockShowTime", true};
inline const SettingKey<bool> customDockShowDate{"CustomDockShowDate", true};
inline const SettingKey<QString> customDockClockStyle{"CustomDockClockStyle", QStringLiteral("digital")};
inline const SettingKey<QString> customDockTimeColor{"CustomDockTimeColor", QStringLiteral("#ffffff")};
inline const SettingKey<bool> customDockColonInsteadOfDot{"CustomDockColonInsteadOfDot", false};
inline const SettingKey<bool> customDockUse12HourFormat{"CustomDockUse12HourFormat", false};
inline const SettingKey<double> customDockTimeFontSizeAdjustment{"CustomDockTimeFontSizeAdjustment", 0.0};
inline const SettingKey<double> customDockTimeLetterSpacing{"CustomDockTimeLetterSpacing", 0.0};
inline const SettingKey<QString> customDockTimeFontWeight{"CustomDockTimeFontWeight", QStringLiteral("Regular")};
inline const SettingKey<QString> customDockTimeFontDesign{"CustomDockTimeFontDesign", QStringLiteral("Default")};
inline const SettingKey<bool> customDockTimeIsItalic{"CustomDockTimeIsItalic", false};
inline const SettingKey<bool> customDockTimeIsUppercase{"CustomDockTimeIsUppercase", false};
inline const SettingKey<bool> customDockTimeTextShadow{"CustomDockTimeTextShadow", false};
inline const SettingKey<bool> customDockShowTrash{"CustomDockShowTrash", true};
inline const SettingKey<bool> customDockShowNotifications{"CustomDockShowNotifications", true};
inline const SettingKey<bool> customDockShowLaunchpad{"CustomDockShowLaunchpad", true};
inline const SettingKey<bool> customDockShowPersistentAppsAfterOpen{"CustomDockShowPersistentAppsAfterOpen", false};
inline const SettingKey<bool> customDockOnlyShowPersistentApps{"CustomDockOnlyShowPersistentApps", false};
inline const SettingKey<bool> customDockSeparatePersistentAndOpenAppsWithDivider{"CustomDockSeparatePersistentAndOpenAppsWithDivider", false};
inline const SettingKey<qint64> customDockTemporaryFilesCount{"CustomDockTemporaryFilesCount", 0};
inline const SettingKey<bool> customDockRevealOnHover{"CustomDockRevealOnHover", false};
inline const SettingKey<QString> customDockRevealModifierKey{"CustomDockRevealModifierKey", QStringLiteral("Option, Command")};
inline const SettingKey<double> customDockDebounceTime{"CustomDockDebounceTime", 0.1};
inline const SettingKey<double> customDockHideShowAnimationDuration{"CustomDockHideShowAnimationDuration", 0.15};
inline const SettingKey<bool> customDockReserveScreenSpace{"CustomDockReserveScreenSpace", false};
inline const SettingKey<double> customDockReservedScreenSpaceMultiplier{"CustomDockReservedScreenSpaceMultiplier", 1.0};
inline const SettingKey<QString> customDockIconHoverAnimation{"CustomDockIconHoverAnimation", QStringLiteral("Enlarge")};
inline const SettingKey<double> customDockIconHoverAnimationDuration{"CustomDockIconHoverAnimationDuration", 0.1};
inline const SettingKey<double> customDockIconHoverAnimationIntensity{"CustomDockIconHoverAnimationIntensity", 1.0};
inline const SettingKey<QString> customDockIconHoverBackdropShape{"CustomDockIconHoverBackdropShape", QStringLiteral("square")};
inline const SettingKey<bool> customDockIconHoverPlaySound{"CustomDockIconHoverPlaySound", false};
inline const SettingKey<bool> customDockIconClickPlaySound{"CustomDockIconClickPlaySound", false};
inline const SettingKey<double> customDockIconHoverSoundVolume{"CustomDockIconHoverSoundVolume", 0.5};
inline const SettingKey<bool> customDockShowAppNameHoverLabel{"CustomDockShowAppNameHoverLabel", true};
inline const SettingKey<bool> customDockShowTrashBackground{"CustomDockShowTrashBackground", true};
inline const SettingKey<QString> customDockTrashIcon{"CustomDockTrashIcon", QStringLiteral("Minimalist")};
inline const SettingKey<double> customDockTrashSize{"CustomDockTrashSize", 0.6};
inline const SettingKey<QString> customDockTrashBackgroundTheme{"CustomDockTrashBackgroundTheme", QStringLiteral("Dark")};
inline const SettingKey<QString> customDockNotificationBadgeSize{"CustomDockNotificationBadgeSize", QStringLiteral("Medium")};
inline const SettingKey<QString> customDockNotificationBadgePosition{"CustomDockNotificationBadgePosition", QStringLiteral("Top Right")};
inline const SettingKey<QString> customDockNotificationBadgeColor{"CustomDockNotificationBadgeColor", QStringLiteral("Red")};
inline const SettingKey<bool> customDockNotificationBadgeBoldFont{"CustomDockNotificationBadgeBoldFont", false};
inline const SettingKey<bool> customDockNotificationBadgeSquareIcon{"CustomDockNotificationBadgeSquareIcon", false};
inline const SettingKey<bool> customDockNotificationBadgeBorder{"CustomDockNotificationBadgeBorder", false};

// The dock view reads the corner radius as a whole number; the settings store a Double.
inline const SettingKey<qint64> customDockCornerRadiusWhole{"CustomDockCornerRadius", 16};

// The application.
inline const SettingKey<bool> finishedSetup{"FinishedSetup", false};
inline const SettingKey<bool> hideInMenuBar{"HideInMenuBar", false};
// Which pane the main window shows: exactly "Native" for the native Dock's, anything else the custom dock's.
inline const SettingKey<QString> appFocus{"AppFocus", QString()};
inline const SettingKey<QString> currentAppIcon{"CurrentAppIcon", QStringLiteral("AppIcon")};
inline const SettingKey<QString> selectedAppIcon{"SelectedAppIcon", QStringLiteral("AppIcon")};

// The makers' web service: the form and submission endpoints, and the theme lookup.
// Each is an origin (scheme, host, optional port); see WebService.
inline const SettingKey<QString> webServiceURL{"WebServiceURL", QStringLiteral("https://api.vantrel.app")};
inline const SettingKey<QString> themeServiceURL{"ThemeServiceURL", QStringLiteral("https://themes.vantrel.app")};

// What the dock does again when a key changes.
enum class DockEffect {
    Rows = 0x1,    // makes its items and their widgets
    Layout = 0x2,  // places its content in the view
    Look = 0x4,    // paints its background and items
    Clock = 0x8,   // formats and draws the clock
    Reveal = 0x10, // decides when it shows and hides
    Frames = 0x20, // places its windows and reserves screen space
};
Q_DECLARE_FLAGS(DockEffects, DockEffect)

struct KeyInfo {
    QString name;
    QVariant defaultValue;
    DockEffects effects;
};

// The custom dock's keys with their defaults and what a change of each
// affects, in the order of the table above.
QList<KeyInfo> customDockKeys();

} // namespace Keys

Q_DECLARE_OPERATORS_FOR_FLAGS(Keys::DockEffects)

#include "items/SettingsKeys.h"

namespace Keys {

namespace {

template <typename T>
KeyInfo info(const SettingKey<T> &key)
{
    return {key.key(), QVariant::fromValue(key.defaultValue)};
}

} // namespace

QList<KeyInfo> customDockKeys()
{
    return {
        info(customDock),
        info(customDockPosition),
        info(customDockMirrorDisplay),
        info(customDockOffset),
        info(customDockFullWidth),
        info(customDockWidthMultiplier),
        info(customDockAppAlignment),
        info(customDockTimeAlignment),
        info(customDockOpacity),
        info(customDockCornerRadius),
        info(customDockAppSpacing),
        info(customDockIconSize),
        info(customDockBackgroundColor),
        info(customDockBlendBackground),
        info(customDockShowBorderAroundDock),
        info(customDockCircularIcons),
        info(customDockOpenAppsIndicator),
        info(customDockOpenAppsIndicatorColor),
        info(customDockOpenAppsIndicatorFullBrightness),
        info(customDockRectangularOpenAppsIndicator),
        info(customDockInvertedFocusedOpenAppsIndicator),
        info(customDockShowTime),
        info(customDockShowDate),
        info(customDockClockStyle),
        info(customDockTimeColor),
        info(customDockColonInsteadOfDot),
        info(customDockUse12HourFormat),
        info(customDockTimeFontSizeAdjustment),
        info(customDockTimeLetterSpacing),
        info(customDockTimeFontWeight),
        info(customDockTimeFontDesign),
        info(customDockTimeIsItalic),
        info(customDockTimeIsUppercase),
        info(customDockTimeTextShadow),
        info(customDockShowTrash),
        info(customDockShowNotifications),
        info(customDockShowLaunchpad),
        info(customDockShowPersistentAppsAfterOpen),
        info(customDockOnlyShowPersistentApps),
        info(customDockSeparatePersistentAndOpenAppsWithDivider),
        info(customDockTemporaryFilesCount),
        info(customDockRevealOnHover),
        info(customDockRevealModifierKey),
        info(customDockDebounceTime),
        info(customDockHideShowAnimationDuration),
        info(customDockReserveScreenSpace),
        info(customDockReservedScreenSpaceMultiplier),
        info(customDockIconHoverAnimation),
        info(customDockIconHoverAnimationDuration),
        info(customDockIconHoverAnimationIntensity),
        info(customDockIconHoverBackdropShape),
        info(customDockIconHoverPlaySound),
        info(customDockIconClickPlaySound),
        info(customDockIconHoverSoundVolume),
        info(customDockShowAppNameHoverLabel),
        info(customDockShowTrashBackground),
        info(customDockTrashIcon),
        info(customDockTrashSize),
        info(customDockTrashBackgroundTheme),
        info(customDockNotificationBadgeSize),
        info(customDockNotificationBadgePosition),
        info(customDockNotificationBadgeColor),
        info(customDockNotificationBadgeBoldFont),
        info(customDockNotificationBadgeSquareIcon),
        info(customDockNotificationBadgeBorder),
    };
}

} // namespace Keys

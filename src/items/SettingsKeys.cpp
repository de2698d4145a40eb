/*
 * Builds the list of custom-dock keys, each with its stored name, its default and the dock effects
 * a change to it marks, for code that needs all such keys together. The info helper reads the name
 * and default from each SettingKey. It pairs them with an effects set that is written out in this
 * list, not taken from the key's declaration.
 */
#include "items/SettingsKeys.h"

namespace Keys {

namespace {

// The helper is templated so that one function serves bool, double, QString and qint64 keys.
// QVariant::fromValue boxes each default with its own type, so the corner radius's 16.0 stays a
// double.
template <typename T>
KeyInfo info(const SettingKey<T> &key, DockEffects effects)
{
    return {key.key(), QVariant::fromValue(key.defaultValue), effects};
}

} // namespace

// Holds each key declared with declare(), in the header's order, and not the whole-number
// corner-radius key that shares a stored name. The sound and hover-label keys still appear, with
// an empty set {}, so the list covers the group completely.
QList<KeyInfo> customDockKeys()
{
    using enum DockEffect;
    // Flags combine with |. For example, the position entry marks six flags (Rows, Layout, Look,
    // Clock, Reveal and Frames), the most of any entry here.
    return {
        info(customDock, Reveal | Frames),
        info(customDockPosition, Rows | Layout | Look | Clock | Reveal | Frames),
        info(customDockMirrorDisplay, Frames),
        info(customDockOffset, Layout | Look | Reveal | Frames),
        info(customDockFullWidth, Layout | Frames),
        info(customDockWidthMultiplier, Frames),
        info(customDockAppAlignment, Layout),
        info(customDockTimeAlignment, Layout | Clock),
        info(customDockOpacity, Look),
        info(customDockCornerRadius, Layout | Look),
        info(customDockAppSpacing, Rows | Layout | Frames),
        info(customDockIconSize, Rows | Layout | Look | Clock | Frames),
        info(customDockBackgroundColor, Look),
        info(customDockBlendBackground, Look),
        info(customDockShowBorderAroundDock, Look),
        info(customDockCircularIcons, Look),
        info(customDockOpenAppsIndicator, Rows | Layout | Look | Frames),
        info(customDockOpenAppsIndicatorColor, Look),
        info(customDockOpenAppsIndicatorFullBrightness, Look),
        info(customDockRectangularOpenAppsIndicator, Look),
        info(customDockInvertedFocusedOpenAppsIndicator, Look),
        info(customDockShowTime, Rows | Layout | Clock | Frames),
        info(customDockShowDate, Rows | Layout | Clock | Frames),
        info(customDockClockStyle, Rows | Layout | Clock | Frames),
        info(customDockTimeColor, Clock),
        info(customDockColonInsteadOfDot, Clock),
        info(customDockUse12HourFormat, Clock),
        info(customDockTimeFontSizeAdjustment, Clock),
        info(customDockTimeLetterSpacing, Clock),
        info(customDockTimeFontWeight, Clock),
        info(customDockTimeFontDesign, Clock),
        info(customDockTimeIsItalic, Clock),
        info(customDockTimeIsUppercase, Clock),
        info(customDockTimeTextShadow, Clock),
        info(customDockShowTrash, Rows | Layout | Frames),
        info(customDockShowNotifications, Look),
        info(customDockShowLaunchpad, Rows),
        info(customDockShowPersistentAppsAfterOpen, Rows | Frames),
        info(customDockOnlyShowPersistentApps, Rows | Frames),
        info(customDockSeparatePersistentAndOpenAppsWithDivider, Rows | Frames),
        info(customDockTemporaryFilesCount, Frames),
        info(customDockRevealOnHover, Reveal | Frames),
        info(customDockRevealModifierKey, Reveal),
        info(customDockDebounceTime, Reveal),
        info(customDockHideShowAnimationDuration, Reveal),
        info(customDockReserveScreenSpace, Frames),
        info(customDockReservedScreenSpaceMultiplier, Frames),
        info(customDockIconHoverAnimation, Rows | Look),
        info(customDockIconHoverAnimationDuration, Look),
        info(customDockIconHoverAnimationIntensity, Look),
        info(customDockIconHoverBackdropShape, Look),
        info(customDockIconHoverPlaySound, {}),
        info(customDockIconClickPlaySound, {}),
        info(customDockIconHoverSoundVolume, {}),
        info(customDockShowAppNameHoverLabel, {}),
        info(customDockShowTrashBackground, Layout | Look),
        info(customDockTrashIcon, Look),
        info(customDockTrashSize, Layout | Look),
        info(customDockTrashBackgroundTheme, Look),
        info(customDockNotificationBadgeSize, Look),
        info(customDockNotificationBadgePosition, Look),
        info(customDockNotificationBadgeColor, Look),
        info(customDockNotificationBadgeBoldFont, Look),
        info(customDockNotificationBadgeSquareIcon, Look),
        info(customDockNotificationBadgeBorder, Look),
    };
}

} // namespace Keys

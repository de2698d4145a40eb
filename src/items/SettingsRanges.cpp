/*
 * Builds the table that pairs each numeric custom-dock key's stored name with the low and high end
 * it is read within. The header passes the table to UserDefaults::setValueRanges once, before any
 * key is read.
 */
#include "items/SettingsRanges.h"

#include "items/SettingsKeys.h"

namespace Keys {

// A fresh hash is built on each call. Names come from each key's key(), so a renamed key keeps its
// range, for example icon size 24 to 72.
QHash<QString, ValueRange> ranges()
{
    return {
        { customDockOffset.key(), { 0, 100 } },
        { customDockWidthMultiplier.key(), { 1, 2 } },
        { customDockOpacity.key(), { 0, 1 } },
        { customDockCornerRadius.key(), { 0, 48 } },
        { customDockAppSpacing.key(), { 0, 45 } },
        { customDockIconSize.key(), { 24, 72 } },
        { customDockTimeFontSizeAdjustment.key(), { -10, 20 } },
        { customDockTimeLetterSpacing.key(), { -1, 5 } },
        // The shelf shows at most three files and counts no more.
        { customDockTemporaryFilesCount.key(), { 0, 3 } },
        { customDockDebounceTime.key(), { 0, 1 } },
        { customDockHideShowAnimationDuration.key(), { 0, 1 } },
        { customDockReservedScreenSpaceMultiplier.key(), { 0, 2 } },
        { customDockIconHoverAnimationDuration.key(), { 0, 1 } },
        { customDockIconHoverAnimationIntensity.key(), { 0.9, 1.2 } },
        { customDockIconHoverSoundVolume.key(), { 0, 1 } },
        { customDockTrashSize.key(), { 0.1, 0.85 } },
    };
}

} // namespace Keys

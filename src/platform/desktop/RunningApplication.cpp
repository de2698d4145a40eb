/*
 * Compares two running-application records field by field.
 */
#include "platform/desktop/RunningApplication.h"

bool RunningApplication::operator==(const RunningApplication &other) const
{
    // Icons are compared by cacheKey: the same icon object matches, but two icons loaded
    // separately from the same image do not.
    return localizedName == other.localizedName && bundleIdentifier == other.bundleIdentifier
        && bundlePath == other.bundlePath && activationPolicy == other.activationPolicy
        && hidden == other.hidden && icon.cacheKey() == other.icon.cacheKey()
        && processId == other.processId;
}

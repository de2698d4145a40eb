/*
 * Finds a running application by display name or by a substring of its bundle identifier.
 */
#include "items/RunningAppLookup.h"

std::optional<RunningApplication> runningAppNamed(const QList<RunningApplication> &apps, const QString &name)
{
    if (name.isEmpty())
        return std::nullopt;
    for (const RunningApplication &app : apps) {
        if (app.localizedName == name)
            return app;
        // An earlier app's substring match beats a later app's exact name.
        if (app.bundleIdentifier && app.bundleIdentifier->contains(name, Qt::CaseSensitive))
            return app;
    }
    return std::nullopt;
}

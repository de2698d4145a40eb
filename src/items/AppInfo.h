#pragma once

#include <QHash>
#include <QIcon>
#include <QString>

#include <optional>

// One application item as the dock shows it: a running application or a
// pinned entry. Equal when both texts, the icon object, both optional texts
// and the kind are equal.
struct AppInfo {
    QString name;
    QIcon icon;
    // The bundle path; a website's URL text; "Unknown" for a spacer.
    std::optional<QString> filePath;
    // "website" for a website, "Unknown" for a spacer.
    std::optional<QString> bundleIdentifier;
    // Only a pinned entry that is a spacer makes one; a running application never does.
    bool isSpacer = false;

    bool operator==(const AppInfo &other) const
    {
        return name == other.name && icon.cacheKey() == other.icon.cacheKey() && filePath == other.filePath
            && bundleIdentifier == other.bundleIdentifier && isSpacer == other.isSpacer;
    }
};

inline size_t qHash(const AppInfo &info, size_t seed = 0)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, info.name);
    seed = combine(seed, info.icon.cacheKey());
    seed = combine(seed, info.filePath.has_value());
    if (info.filePath)
        seed = combine(seed, *info.filePath);
    seed = combine(seed, info.bundleIdentifier.has_value());
    if (info.bundleIdentifier)
        seed = combine(seed, *info.bundleIdentifier);
    seed = combine(seed, info.isSpacer);
    return seed;
}

#pragma once

#include <QHash>
#include <QIcon>
#include <QString>

#include <optional>

// One application item as the dock shows it: a running application or a
// pinned entry. Equal when the texts, the icon object, both optional texts,
// the kind and the key are equal.
struct AppInfo {
    QString name;
    QIcon icon;
    // The bundle path; a website's URL text; "Unknown" for a spacer.
    std::optional<QString> filePath;
    // "website" for a website, "Unknown" for a spacer.
    std::optional<QString> bundleIdentifier;
    // Only a pinned entry that is a spacer makes one; a running application never does.
    bool isSpacer = false;
    // Who the item is, decided where it is made and never from how it is
    // shown: a pinned entry's desktop-file id (a website's URL, a spacer's
    // entry id), which it keeps when its application runs under another id;
    // a running application's desktop-file id, else its window class.
    QString key = {};

    bool operator==(const AppInfo &other) const
    {
        return name == other.name && icon.cacheKey() == other.icon.cacheKey() && filePath == other.filePath
            && bundleIdentifier == other.bundleIdentifier && isSpacer == other.isSpacer && key == other.key;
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
    seed = combine(seed, info.key);
    return seed;
}

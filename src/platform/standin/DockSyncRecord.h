#pragma once

#include "platform/propertylist/PlistValue.h"

#include <optional>
#include <string>
#include <vector>

// What was last taken from the desktop's dock into the domain, kept beside the
// domain: the domain's mapped keys as the dock gave them, the pinned
// applications' URLs, and the stamp of the files the dock's settings and the
// choice of dock live in. Plain C++ and cheap to check, so that a read takes
// the dock's values only when they may have changed.
struct DockSyncRecord {
    // The dock's identity ("plank:dock1"); empty when no dock was found.
    std::string dock;
    // The files and their stamp then.
    std::vector<std::string> files;
    std::string stamp;
    plist::Dictionary taken;
    // Nothing until the pinned items were read from the dock.
    std::optional<std::vector<std::string>> pinnedUrls;

    // Where the user's record is kept: ~/Library/Caches/com.apple.dock.sync.plist.
    static std::string file();
    // The record in `file`; an empty one when there is none or it does not read.
    static DockSyncRecord load(const std::string &file);
    bool save(const std::string &file) const;

    // The file the desktop's settings (the docks' among them) are stored in:
    // dconf's database, or GLib's key file where that is the backend.
    static std::string settingsStoreFile();
    // The stamp of `files` as they are now.
    static std::string stampOf(const std::vector<std::string> &files);
    bool isCurrent() const { return !files.empty() && !stamp.empty() && stamp == stampOf(files); }
};

#pragma once

#include "platform/desktopdock/PinnedApp.h"

#include <optional>
#include <string>

// Installed applications as the docks pin them: by their desktop entry's
// file or desktop-file id.
namespace DesktopEntryApps {

// The application whose desktop entry is the file at `path`; nothing when
// there is no such entry.
std::optional<PinnedApp> ofFile(const std::string &path);
// The installed application with the desktop-file id `id`.
std::optional<PinnedApp> ofId(const std::string &id);
// The desktop entry file a file URL names; nothing for any other URL.
std::optional<std::string> desktopFile(const std::string &url);
// `app` as installed here: by its URL, else by its desktop-file id.
std::optional<PinnedApp> installed(const PinnedApp &app);

// A single file name: nothing that leaves the folder it is looked up in.
bool plainFileName(const std::string &name);

} // namespace DesktopEntryApps

#pragma once

#include <optional>
#include <string>

// Files as the stand-in tools keep them: read whole, replaced in one step so
// that a reader never sees half a file, and changed by one writer at a time.
namespace ToolFiles {

// $HOME, else the user's home folder from the password database.
std::string homeFolder();
// The folder and those above it, made where missing.
bool makeFolders(const std::string &folder);

bool exists(const std::string &path);
// The file's bytes; nothing, with the system's reason in `error`, when it cannot
// be read or is no regular file of a sane size.
std::optional<std::string> read(const std::string &path, std::string &error);
// Writes a new file beside `path` (the target of a link at `path`) and renames
// it over the old one, keeping the old one's permissions. Removes what earlier
// writes killed before their rename left beside it.
bool replace(const std::string &path, const std::string &bytes);
bool remove(const std::string &path);

// Holds the folder's exclusive lock, creating the folder first, until destroyed.
class Lock {
public:
    explicit Lock(const std::string &folder);
    ~Lock();
    Lock(const Lock &) = delete;
    Lock &operator=(const Lock &) = delete;

    explicit operator bool() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace ToolFiles

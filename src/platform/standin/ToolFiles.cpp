/*
 * Provides whole-file reads with a size limit and whole-file replacement. replace writes a
 * temporary file beside the target under the temporary's own flock, fsyncs it and renames it over
 * the target, so the file is swapped in one step. Before each replacement it sweeps the folder for
 * temporaries left by killed writes, which the lock and an age check tell apart from live ones.
 * Lock serialises writers on a folder by holding flock on the folder itself.
 */
#include "platform/standin/ToolFiles.h"

#include "platform/files/FileDescriptor.h"
#include "platform/files/RegularFileBytes.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ToolFiles {

namespace {

// The largest domain file read; no preferences file comes near it.
constexpr std::size_t maximumFileSize = 64 * 1024 * 1024;
// A temporary file is named after its target, this mark and six letters or digits.
const std::string temporaryMark = ".saving-";
constexpr std::size_t temporaryLetters = 6;
// A temporary file younger than this may belong to a write just begun.
constexpr std::time_t leftoverAge = 60;

// For the target prefs.plist the prefix is prefs.plist.saving-, and a match adds exactly six
// letters or digits, the shape mkstemp fills in.
bool isTemporaryName(const std::string &name, const std::string &prefix)
{
    return name.size() == prefix.size() + temporaryLetters && name.starts_with(prefix)
        && std::all_of(name.begin() + std::ptrdiff_t(prefix.size()), name.end(),
            [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Removes the temporary files of writes that were killed before their rename:
// old ones, and only where no writer holds the lock every write takes on its own.
void removeLeftovers(const std::string &target)
{
    const std::size_t slash = target.rfind('/');
    // A target without a slash lies in the current folder.
    const std::string folder = slash == std::string::npos ? "./" : target.substr(0, slash + 1);
    const std::string prefix = target.substr(slash == std::string::npos ? 0 : slash + 1) + temporaryMark;
    DIR *directory = ::opendir(folder.c_str());
    if (!directory)
        return;
    const std::time_t now = std::time(nullptr);
    while (const dirent *entry = ::readdir(directory)) {
        const std::string name = entry->d_name;
        if (!isTemporaryName(name, prefix))
            continue;
        const std::string path = folder + name;
        // O_NOFOLLOW keeps a link from being followed and O_NONBLOCK keeps open from waiting on a
        // special file; the type check below then skips anything that is not a regular file.
        const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat status;
        // The non-blocking flock succeeds only when no writer still holds its temporary's lock,
        // and files less than 60 seconds old are spared as well.
        if (fd.get() < 0 || ::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode)
            || now - status.st_mtime < leftoverAge || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        ::unlink(path.c_str());
    }
    ::closedir(directory);
}

bool writeAll(int fd, const std::string &bytes)
{
    // Loops over partial writes and retries after EINTR; any other error fails.
    for (std::size_t written = 0; written < bytes.size();) {
        const ssize_t size = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (size < 0 && errno != EINTR)
            return false;
        if (size > 0)
            written += std::size_t(size);
    }
    return true;
}

} // namespace

std::string homeFolder()
{
    if (const char *home = std::getenv("HOME"); home && *home)
        return home;
    const passwd *user = ::getpwuid(::getuid());
    return user && user->pw_dir ? user->pw_dir : "/";
}

bool makeFolders(const std::string &folder)
{
    // The search starts at index 1 so that an absolute path's leading slash does not yield an
    // empty part: "/a/b" makes /a, then /a/b, and folders already present count as made.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            return true;
    }
}

bool exists(const std::string &path)
{
    struct stat status;
    return ::stat(path.c_str(), &status) == 0;
}

std::optional<std::string> read(const std::string &path, std::string &error)
{
    RegularFileBytes file = RegularFileBytes::read(path, maximumFileSize);
    // Any result but a successful read, including a file over 64 MiB, returns nothing with the
    // reason in error.
    if (file.status != RegularFileBytes::Status::Read) {
        error = file.reason;
        return std::nullopt;
    }
    return std::move(file.bytes);
}

bool replace(const std::string &path, const std::string &bytes)
{
    char resolved[PATH_MAX];
    // Resolves links so that the link itself is kept and its target is replaced; a path that does
    // not exist yet is used as given.
    const std::string target = ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
    removeLeftovers(target);
    // The temporary lives in the target's folder so that rename stays on one file system and swaps
    // the file in one step.
    std::string temporary = target + temporaryMark + std::string(temporaryLetters, 'X');
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return false;
    // Held until the file is closed, by this process or by its death: a live write keeps its file.
    ::flock(fd, LOCK_EX);
    struct stat old;
    mode_t mode = 0;
    // An existing target passes on its permission bits. A new file gets 0666 less the umask, which
    // can only be read by setting it and setting it back: a umask of 022 gives 0644.
    if (::stat(target.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        mode = ::umask(0);
        ::umask(mode);
        mode = 0666 & ~mode;
    }
    // mkstemp creates the file with mode 0600, so fchmod sets the final mode before the bytes go
    // in, and fsync puts them on disk before the rename makes them visible.
    const bool written = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    // Any failure removes the temporary and leaves the target untouched.
    if (::close(fd) != 0 || !written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool remove(const std::string &path)
{
    return ::unlink(path.c_str()) == 0;
}

// A failure to create, open or lock the folder leaves m_fd at -1, which operator bool reports;
// flock blocks until any other holder lets go.
Lock::Lock(const std::string &folder)
{
    if (!makeFolders(folder))
        return;
    m_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

// Closing the descriptor releases the lock.
Lock::~Lock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace ToolFiles

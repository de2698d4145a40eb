#include "platform/files/RegularFileBytes.h"

#include "platform/files/FileDescriptor.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

RegularFileBytes refused(const std::string &reason)
{
    return { RegularFileBytes::Status::Refused, {}, reason };
}

} // namespace

RegularFileBytes RegularFileBytes::read(const std::string &path, std::size_t maximumSize)
{
    // Without O_NONBLOCK, opening a pipe waits for a writer that may never come.
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return { Status::Missing, {}, std::strerror(error) };
        return refused(std::strerror(error));
    }
    struct stat status;
    if (::fstat(fd.get(), &status) != 0)
        return refused(std::strerror(errno));
    if (S_ISDIR(status.st_mode))
        return refused(std::strerror(EISDIR));
    if (!S_ISREG(status.st_mode))
        return refused("Not a regular file");
    if (std::size_t(status.st_size) > maximumSize)
        return refused(std::strerror(EFBIG));

    std::string bytes;
    bytes.reserve(std::size_t(status.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t size = ::read(fd.get(), buffer, sizeof buffer);
        if (size == 0)
            break;
        if (size < 0 && errno == EINTR)
            continue;
        if (size < 0)
            return refused(std::strerror(errno));
        bytes.append(buffer, std::size_t(size));
        // The file may grow while it is read.
        if (bytes.size() > maximumSize)
            return refused(std::strerror(EFBIG));
    }
    return { Status::Read, std::move(bytes), {} };
}

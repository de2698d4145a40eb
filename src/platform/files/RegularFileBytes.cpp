/*
 * Reads a file only after checking, on the descriptor that is then read rather than on the path
 * again, that it is a regular file within the size. The callback form does the work; the string
 * form collects through it and drops any bytes read before a refusal.
 */
#include "platform/files/RegularFileBytes.h"

#include "platform/files/FileDescriptor.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

RegularFileBytes RegularFileBytes::read(const std::string &path, std::size_t maximumSize)
{
    RegularFileBytes file;
    file.status = read(
        path, maximumSize, [&](std::size_t size) { file.bytes.reserve(size); },
        [&](const char *data, std::size_t size) { file.bytes.append(data, size); }, file.reason);
    if (file.status != Status::Read)
        file.bytes.clear();
    return file;
}

RegularFileBytes::Status RegularFileBytes::read(const std::string &path, std::size_t maximumSize,
    const std::function<void(std::size_t)> &reserve, const std::function<void(const char *, std::size_t)> &append,
    std::string &reason)
{
    const auto refused = [&](const std::string &why) {
        reason = why;
        return Status::Refused;
    };
    // Without O_NONBLOCK, opening a pipe waits for a writer that may never come.
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        const int error = errno;
        // ENOTDIR means a part of the path is not a folder, so nothing can stand there; it counts
        // as missing, with the reason still set.
        if (error == ENOENT || error == ENOTDIR) {
            reason = std::strerror(error);
            return Status::Missing;
        }
        return refused(std::strerror(error));
    }
    struct stat status;
    if (::fstat(fd.get(), &status) != 0)
        return refused(std::strerror(errno));
    if (S_ISDIR(status.st_mode))
        return refused(std::strerror(EISDIR));
    if (!S_ISREG(status.st_mode))
        return refused("Not a regular file");
    // A maximum of 1024, say, refuses a 1025-byte file here, before a byte is read, with EFBIG's
    // text.
    if (std::size_t(status.st_size) > maximumSize)
        return refused(std::strerror(EFBIG));

    reserve(std::size_t(status.st_size));
    std::size_t total = 0;
    char buffer[65536];
    for (;;) {
        const ssize_t size = ::read(fd.get(), buffer, sizeof buffer);
        if (size == 0)
            break;
        if (size < 0 && errno == EINTR)
            continue;
        if (size < 0)
            return refused(std::strerror(errno));
        total += std::size_t(size);
        // The file may grow while it is read.
        if (total > maximumSize)
            return refused(std::strerror(EFBIG));
        append(buffer, std::size_t(size));
    }
    // Reached at end of file, after every chunk, up to 64 KiB at a time, went to append.
    return Status::Read;
}

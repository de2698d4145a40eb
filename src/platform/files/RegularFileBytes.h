#pragma once

#include <cstddef>
#include <functional>
#include <string>

// A file read whole, in plain C++ for the stand-in tools too, when what stands
// at its path is a regular file of a sane size. Anything else — a folder, a
// pipe, a device, a file past the size — is refused at once with the reason,
// never waited on or read without end.
struct RegularFileBytes {
    enum class Status { Read, Missing, Refused };

    Status status = Status::Missing;
    std::string bytes;
    // Why the file is missing or was refused, in the system's words.
    std::string reason;

    static RegularFileBytes read(const std::string &path, std::size_t maximumSize);
    // The same into a buffer of the caller's, so that the bytes are held
    // once: `reserve` is told the file's size, `append` takes what is read.
    static Status read(const std::string &path, std::size_t maximumSize, const std::function<void(std::size_t)> &reserve,
        const std::function<void(const char *, std::size_t)> &append, std::string &reason);
};

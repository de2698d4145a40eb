#pragma once

#include <QString>

#include <chrono>

// A blocking wait for the next change of a file, for the few places that
// have no event loop to wait in. The watch starts when the object is made, so
// that a change between making it and waiting is not missed: the file is
// written in place, replaced through its folder, or removed.
class FileChangeWait {
public:
    explicit FileChangeWait(const QString &path);
    ~FileChangeWait();
    FileChangeWait(const FileChangeWait &) = delete;
    FileChangeWait &operator=(const FileChangeWait &) = delete;

    // True when the file changed since the object was made, at once or within
    // `timeout`; false when it stayed as it was all that time.
    bool wait(std::chrono::milliseconds timeout);

private:
    int m_fd = -1;
};

#include "platform/files/RegularFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

RegularFile refused(const QString &reason)
{
    return { RegularFile::Status::Refused, {}, reason };
}

class Descriptor {
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

RegularFile RegularFile::read(const QString &path, qint64 maximumSize)
{
    // Without O_NONBLOCK, opening a pipe waits for a writer that may never come.
    const Descriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return {};
        return refused(qt_error_string(error));
    }
    struct stat status;
    if (::fstat(fd.get(), &status) != 0)
        return refused(qt_error_string(errno));
    if (S_ISDIR(status.st_mode))
        return refused(qt_error_string(EISDIR));
    if (!S_ISREG(status.st_mode))
        return refused(QStringLiteral("Not a regular file"));
    if (status.st_size > maximumSize)
        return refused(qt_error_string(EFBIG));

    QByteArray bytes;
    bytes.reserve(qsizetype(status.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t size = ::read(fd.get(), buffer, sizeof buffer);
        if (size == 0)
            break;
        if (size < 0 && errno == EINTR)
            continue;
        if (size < 0)
            return refused(qt_error_string(errno));
        bytes.append(buffer, size);
        // The file may grow while it is read.
        if (bytes.size() > maximumSize)
            return refused(qt_error_string(EFBIG));
    }
    return { Status::Read, std::move(bytes), {} };
}

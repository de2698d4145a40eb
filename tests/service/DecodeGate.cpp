#include "DecodeGate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <tuple>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

DecodeGate::DecodeGate()
    : m_path(m_dir.filePath(QStringLiteral("decode-gate")))
{
    if (::mkfifo(QFile::encodeName(m_path).constData(), 0600) == 0) {
        // Open both ways: opening it never blocks the service, and bytes
        // written wait in it until a decode reads them.
        m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CLOEXEC);
    }
    m_path = QFileInfo(m_path).canonicalFilePath();
}

DecodeGate::~DecodeGate()
{
    // An empty file in its place passes every later decode at once; closing
    // the FIFO ends the wait of those reading it.
    const QString open = m_dir.filePath(QStringLiteral("open"));
    std::ignore = QFile(open).open(QIODevice::WriteOnly);
    std::ignore = ::rename(QFile::encodeName(open).constData(), QFile::encodeName(m_path).constData());
    if (m_fd >= 0)
        ::close(m_fd);
}

QProcessEnvironment DecodeGate::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VANTREL_SERVICE_DECODE_GATE"), m_path);
    return environment;
}

int DecodeGate::waiting(qint64 pid) const
{
    const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(pid));
    int count = 0;
    for (const QString &name : descriptors.entryList(QDir::System | QDir::NoDotAndDotDot)) {
        char target[4096];
        const ssize_t length = ::readlink(QFile::encodeName(descriptors.filePath(name)).constData(), target,
            sizeof target);
        if (length > 0 && QFile::decodeName(QByteArray(target, length)) == m_path)
            ++count;
    }
    return count;
}

bool DecodeGate::waitForWaiting(qint64 pid, int count, int timeoutMs) const
{
    return QTest::qWaitFor([&] { return waiting(pid) >= count; }, timeoutMs);
}

void DecodeGate::pass(int count)
{
    const QByteArray bytes(count, 'g');
    std::ignore = ::write(m_fd, bytes.constData(), size_t(bytes.size()));
}

#include "platform/files/FileSaver.h"

#include "platform/files/SymbolicLink.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {

const QString leftoverMark = QStringLiteral(".saving-");

// A new file: the user reads and writes it, others may read it.
const QFile::Permissions newFilePermissions
    = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther;

QString failure(const QString &path, const QString &reason)
{
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason);
}

QString failure(const QString &path, int error)
{
    return failure(path, qt_error_string(error));
}

// Makes the folder and those above it; where that fails, names what is in the way.
std::optional<QString> makeFolder(const QString &folder)
{
    if (QDir().mkpath(folder))
        return std::nullopt;
    const int error = errno;
    for (QFileInfo step(folder);; step.setFile(step.path())) {
        if (step.exists() && !step.isDir())
            return failure(step.filePath(), ENOTDIR);
        if (step.isRoot() || step.exists())
            return failure(folder, error);
    }
}

// Straight to the descriptor, past any buffer, so that a full disk is heard
// of here and not in a flush whose failure nobody reads.
bool writeAll(int fd, const QByteArray &text)
{
    for (qsizetype written = 0; written < text.size();) {
        const ssize_t size = ::write(fd, text.constData() + written, size_t(text.size() - written));
        if (size < 0 && errno != EINTR)
            return false;
        if (size > 0)
            written += size;
    }
    return true;
}

} // namespace

namespace FileSaver {

std::optional<QString> replace(const QString &fileName, const QByteArray &text)
{
    const QString target = SymbolicLink::finalTarget(fileName);
    const QFileInfo existing(target);
    if (existing.isDir())
        return failure(target, EISDIR);
    if (const std::optional<QString> error = makeFolder(existing.path()))
        return error;

    QTemporaryFile temporary(target + leftoverMark + QStringLiteral("XXXXXX"));
    if (!temporary.open())
        return failure(existing.path(), temporary.errorString());
    // Named from here on, so that a save killed before its rename leaves a file removeLeftovers knows.
    const QString temporaryName = temporary.fileName();
    if (!temporary.setPermissions(existing.exists() ? existing.permissions() : newFilePermissions))
        return failure(target, temporary.errorString());
    // Some file systems tell of a full disk only when the data is flushed to it.
    if (!writeAll(temporary.handle(), text) || ::fsync(temporary.handle()) != 0)
        return failure(target, errno);
    if (std::rename(QFile::encodeName(temporaryName).constData(), QFile::encodeName(target).constData()) != 0)
        return failure(target, errno);
    temporary.setAutoRemove(false);
    return std::nullopt;
}

void removeLeftovers(const QString &fileName)
{
    const QFileInfo target(SymbolicLink::finalTarget(fileName));
    QDir folder = target.dir();
    const QStringList leftovers = folder.entryList(
        { target.fileName() + leftoverMark + QStringLiteral("??????") }, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &leftover : leftovers)
        folder.remove(leftover);
}

} // namespace FileSaver

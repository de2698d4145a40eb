#include "platform/settings/SettingsFileSaver.h"

#include "platform/files/SymbolicLink.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QString leftoverMark = QStringLiteral(".saving-");

// As the settings file has always been made: the user reads and writes it, others may read it.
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

bool writableByThisProcess(const QString &path)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0;
}

// QSaveFile refuses to replace a file its owner made read-only, which the
// settings have always been saved over, keeping the mode: the same steps by hand.
std::optional<QString> replaceReadOnly(const QFileInfo &existing, const QByteArray &text)
{
    const QString target = existing.absoluteFilePath();
    QTemporaryFile temporary(target + leftoverMark + QStringLiteral("XXXXXX"));
    if (!temporary.open())
        return failure(existing.path(), errno);
    // The name is given now, so that a save killed from here on leaves a file removeLeftovers knows.
    const QString temporaryName = temporary.fileName();
    temporary.setPermissions(existing.permissions());
    if (temporary.write(text) != text.size() || !temporary.flush() || ::fsync(temporary.handle()) != 0)
        return failure(target, errno);
    if (std::rename(QFile::encodeName(temporaryName).constData(), QFile::encodeName(target).constData()) != 0)
        return failure(target, errno);
    temporary.setAutoRemove(false);
    return std::nullopt;
}

} // namespace

namespace SettingsFileSaver {

std::optional<QString> replace(const QString &fileName, const QByteArray &text)
{
    const QString target = SymbolicLink::finalTarget(fileName);
    const QFileInfo existing(target);
    if (existing.isDir())
        return failure(target, EISDIR);
    if (const std::optional<QString> error = makeFolder(existing.path()))
        return error;
    if (existing.exists() && !writableByThisProcess(target))
        return replaceReadOnly(existing, text);

    QSaveFile file(target);
    // Written in place, the file would be cut by a kill or a full disk halfway.
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return failure(existing.path(), file.errorString());
    file.setPermissions(existing.exists() ? existing.permissions() : newFilePermissions);
    if (file.write(text) != text.size() || !file.commit())
        return failure(target, file.errorString());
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

} // namespace SettingsFileSaver

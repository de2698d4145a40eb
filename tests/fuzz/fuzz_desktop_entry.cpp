// Desktop entries as installed applications leave them, and their Exec lines.
#include "platform/xdg/DesktopEntry.h"

#include <QFile>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    // The path is built once per process and includes its id, so fuzzing processes running side by
    // side write separate files, and each run truncates and rewrites it.
    static const QString path = QStringLiteral("/dev/shm/vantrel-fuzz-%1.desktop").arg(getpid());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(input);
        file.close();
        if (const std::optional<DesktopEntry> entry = DesktopEntry::read(path, QStringLiteral("fuzz")))
            entry->commandLine();
    }
    // splitExec gets the raw input as well, so Exec parsing is reached even when the file is not
    // read as an entry.
    splitExec(QString::fromUtf8(input), QStringLiteral("icon"), QStringLiteral("Name"), path);
    return 0;
}

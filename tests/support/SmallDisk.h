#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <sys/statvfs.h>

// The small file system tools/with-small-disk.sh mounts for a test, filled up
// to the room the test leaves free.
class SmallDisk {
public:
    // Empty where the test runs without it.
    static QString folder() { return qEnvironmentVariable("VANTREL_SMALL_DISK"); }

    ~SmallDisk() { empty(); }

    // Takes all the room there is but `free` bytes, rounded down to whole blocks.
    bool fill(qint64 free)
    {
        empty();
        QFile filler(fillerPath());
        if (!filler.open(QIODevice::WriteOnly))
            return false;
        const qint64 room = available() - free;
        return room <= 0 || filler.write(QByteArray(room, 'x')) == room;
    }

    // Gives the room taken back.
    void empty() { QFile::remove(fillerPath()); }

    static qint64 available()
    {
        struct statvfs status;
        if (::statvfs(QFile::encodeName(folder()).constData(), &status) != 0)
            return 0;
        return qint64(status.f_bavail) * qint64(status.f_frsize);
    }

private:
    static QString fillerPath() { return QDir(folder()).filePath(QStringLiteral(".filler")); }
};

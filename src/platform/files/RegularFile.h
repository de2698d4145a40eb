#pragma once

#include <QByteArray>
#include <QString>

// A file read whole, when what stands at its path is a regular file of a sane
// size. Anything else — a folder, a pipe, a device, a file past the size — is
// refused at once with the reason, never waited on or read without end.
struct RegularFile {
    enum class Status { Read, Missing, Refused };

    Status status = Status::Missing;
    QByteArray bytes;
    // Why the file was refused, in the system's words.
    QString refusal;

    static RegularFile read(const QString &path, qint64 maximumSize);
};

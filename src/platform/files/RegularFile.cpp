/*
 * Wraps RegularFileBytes::read for Qt callers, reading straight into a QByteArray and turning its
 * status into RegularFile's own, with the reason as local text.
 */
#include "platform/files/RegularFile.h"

#include "platform/files/RegularFileBytes.h"

#include <QFile>

#include <algorithm>

RegularFile RegularFile::read(const QString &path, qint64 maximumSize)
{
    RegularFile file;
    std::string reason;
    // A negative maximum becomes 0, so only an empty file is read.
    const RegularFileBytes::Status status = RegularFileBytes::read(
        QFile::encodeName(path).toStdString(), std::size_t(std::max<qint64>(maximumSize, 0)),
        [&](std::size_t size) { file.bytes.reserve(qsizetype(size)); },
        [&](const char *data, std::size_t size) { file.bytes.append(data, qsizetype(size)); }, reason);
    switch (status) {
    case RegularFileBytes::Status::Read:
        file.status = Status::Read;
        return file;
    case RegularFileBytes::Status::Missing:
        // The default object: status Missing, no bytes, and the reason dropped.
        return {};
    case RegularFileBytes::Status::Refused:
        break;
    }
    return { Status::Refused, {}, QString::fromLocal8Bit(reason) };
}

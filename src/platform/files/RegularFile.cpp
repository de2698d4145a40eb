#include "platform/files/RegularFile.h"

#include "platform/files/RegularFileBytes.h"

#include <QFile>

#include <algorithm>

RegularFile RegularFile::read(const QString &path, qint64 maximumSize)
{
    const RegularFileBytes file
        = RegularFileBytes::read(QFile::encodeName(path).toStdString(), std::size_t(std::max<qint64>(maximumSize, 0)));
    switch (file.status) {
    case RegularFileBytes::Status::Read:
        return { Status::Read, QByteArray::fromStdString(file.bytes), {} };
    case RegularFileBytes::Status::Missing:
        return {};
    case RegularFileBytes::Status::Refused:
        break;
    }
    return { Status::Refused, {}, QString::fromLocal8Bit(file.reason) };
}

#include "platform/propertylist/PropertyList.h"

#include "platform/propertylist/BinaryPropertyList.h"
#include "platform/propertylist/XmlPropertyList.h"

#include <QFile>
#include <QSaveFile>
#include <QTimeZone>

#include <cmath>

namespace {

const QDateTime &referenceDate()
{
    static const QDateTime date(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    return date;
}

} // namespace

QDateTime PropertyListDate::toDateTime() const
{
    // Some three million years either way; a date past that is no moment of ours.
    constexpr double limit = 1e14;
    if (!(std::abs(seconds) <= limit))
        return {};
    // Whole milliseconds, rounded down, so that a fraction before 2001 keeps its sign.
    return referenceDate().addMSecs(qint64(std::floor(seconds * 1000)));
}

PropertyListDate PropertyListDate::fromDateTime(const QDateTime &dateTime)
{
    return { double(referenceDate().msecsTo(dateTime)) / 1000 };
}

namespace PropertyList {

std::optional<QVariant> fromData(const QByteArray &data, QString *error)
{
    QString reason;
    std::optional<QVariant> value = BinaryPropertyList::isBinary(data) ? BinaryPropertyList::read(data, reason)
                                                                       : XmlPropertyList::read(data, reason);
    if (error)
        *error = reason;
    return value;
}

std::optional<QVariant> readFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return fromData(file.readAll(), error);
}

std::optional<QByteArray> toData(const QVariant &value, Format format)
{
    return format == Format::Binary ? BinaryPropertyList::write(value) : XmlPropertyList::write(value);
}

bool writeFile(const QString &path, const QVariant &value, Format format)
{
    const std::optional<QByteArray> data = toData(value, format);
    if (!data)
        return false;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(*data) == data->size() && file.commit();
}

} // namespace PropertyList

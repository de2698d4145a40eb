/*
 * Reads property lists of either form into QVariant trees. fromData runs the plain codec and
 * converts the resulting Value with toVariant, while readFile opens the file and hands its bytes
 * to fromData. PropertyListDate::toDateTime measures from the cached reference moment of
 * 2001-01-01 UTC.
 */
#include "platform/propertylist/PropertyList.h"

#include "platform/propertylist/PlistCodec.h"

#include <QFile>
#include <QTimeZone>

#include <cmath>

namespace {

const QDateTime &referenceDate()
{
    // Built once on first use and then shared by every date conversion.
    static const QDateTime date(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    return date;
}

QString toQString(const plist::String &text)
{
    return QString(reinterpret_cast<const QChar *>(text.data()), qsizetype(text.size()));
}

QVariant toVariant(const plist::Value &value)
{
    if (const plist::Dictionary *map = value.get<plist::Dictionary>()) {
        QVariantMap result;
        for (const auto &[key, item] : *map)
            result.insert(toQString(key), toVariant(item));
        return result;
    }
    if (const plist::Array *list = value.get<plist::Array>()) {
        QVariantList result;
        result.reserve(qsizetype(list->size()));
        for (const plist::Value &item : *list)
            result.append(toVariant(item));
        return result;
    }
    if (const plist::String *text = value.get<plist::String>())
        return toQString(*text);
    if (const bool *flag = value.get<bool>())
        return *flag;
    if (const std::int64_t *number = value.get<std::int64_t>())
        return qint64(*number);
    if (const std::uint64_t *large = value.get<std::uint64_t>())
        return quint64(*large);
    if (const double *real = value.get<double>())
        return *real;
    if (const plist::Date *date = value.get<plist::Date>())
        return QVariant::fromValue(PropertyListDate { date->seconds });
    if (const plist::Data *data = value.get<plist::Data>())
        return QByteArray(data->bytes.data(), qsizetype(data->bytes.size()));
    // UIDs keep their own meta type so they cannot be mistaken for integers.
    if (const plist::Uid *uid = value.get<plist::Uid>())
        return QVariant::fromValue(PropertyListUid { uid->value });
    // Every other alternative has been tested above, so only Null is left; it becomes a QVariant
    // holding std::nullptr_t.
    return QVariant::fromValue(nullptr);
}

} // namespace

QDateTime PropertyListDate::toDateTime() const
{
    // Some three million years either way; a date past that is no moment of ours.
    constexpr double limit = 1e14;
    // The test is written negated so that NaN, which compares false, also gives an invalid
    // QDateTime.
    if (!(std::abs(seconds) <= limit))
        return {};
    // Whole milliseconds, rounded down, so that a fraction before 2001 keeps its sign.
    return referenceDate().addMSecs(qint64(std::floor(seconds * 1000)));
}

namespace PropertyList {

std::optional<QVariant> fromData(const QByteArray &data, QString *error)
{
    const std::string_view bytes(data.constData(), std::size_t(data.size()));
    std::string reason;
    const std::optional<plist::Value> value = plist::read(bytes, reason);
    // error is written on success as well, with whatever reason the codec left.
    if (error)
        *error = QString::fromStdString(reason);
    if (!value)
        return std::nullopt;
    return toVariant(*value);
}

std::optional<QVariant> readFile(const QString &path, QString *error)
{
    QFile file(path);
    // QFile's own message is passed on unchanged, and the codec is never run.
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return fromData(file.readAll(), error);
}

} // namespace PropertyList

#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

// A property-list date: seconds since 2001-01-01 00:00:00 UTC, kept as the
// double the file holds, so that reading and writing it again changes nothing.
struct PropertyListDate {
    double seconds = 0;

    // Invalid for a date millions of years away.
    QDateTime toDateTime() const;
    static PropertyListDate fromDateTime(const QDateTime &dateTime);

    friend bool operator==(const PropertyListDate &, const PropertyListDate &) = default;
};

Q_DECLARE_METATYPE(PropertyListDate)

// Property lists, XML and binary, as QVariant trees:
//   dictionary -> QVariantMap      array -> QVariantList    string -> QString
//   boolean    -> bool             integer -> qint64 (quint64 past its range)
//   real       -> double           date -> PropertyListDate data -> QByteArray
// Reading is exact or refuses: a file holding what the tree cannot carry as it
// is (a NUL in a string or key, a key twice, text that is not UTF-8 or ASCII
// where it must be, sets, UIDs, nulls, integers past 64 bits) is no property
// list here, so that writing back what was read never changes anything else.
// When writing, other whole-number types count as integers, float as real,
// QDateTime as a date and QStringList as an array of strings.
namespace PropertyList {

enum class Format { Xml, Binary };

// The value held by a property list in either format; nothing when the bytes
// are not one, with the reason in `error`.
std::optional<QVariant> fromData(const QByteArray &data, QString *error = nullptr);
std::optional<QVariant> readFile(const QString &path, QString *error = nullptr);

// The property list of `value`; nothing when the value holds something that
// has no exact property-list form.
std::optional<QByteArray> toData(const QVariant &value, Format format);
// Replaces the file atomically; false when the value cannot be written or
// the file cannot be saved.
bool writeFile(const QString &path, const QVariant &value, Format format = Format::Binary);

} // namespace PropertyList

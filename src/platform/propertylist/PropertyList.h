#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

// A property-list date: seconds since 2001-01-01 00:00:00 UTC, kept as the
// double the file holds.
struct PropertyListDate {
    double seconds = 0;

    // Invalid for a date millions of years away.
    QDateTime toDateTime() const;

    friend bool operator==(const PropertyListDate &, const PropertyListDate &) = default;
};

Q_DECLARE_METATYPE(PropertyListDate)

// A reference to an object of a keyed archive, as the binary form holds one.
struct PropertyListUid {
    quint64 value = 0;

    friend bool operator==(const PropertyListUid &, const PropertyListUid &) = default;
};

Q_DECLARE_METATYPE(PropertyListUid)

// Property lists, XML and binary, read by the plain codec (plist::xml,
// plist::binary) as QVariant trees:
//   dictionary -> QVariantMap      array -> QVariantList    string -> QString
//   boolean    -> bool             integer -> qint64 (quint64 past its range)
//   real       -> double           date -> PropertyListDate data -> QByteArray
//   UID        -> PropertyListUid  null -> std::nullptr_t
// Reading is exact or refuses, as the codec does. The program only reads
// them; the stand-in tools write them.
namespace PropertyList {

// The value held by a property list in either format; nothing when the bytes
// are not one, with the reason in `error`.
std::optional<QVariant> fromData(const QByteArray &data, QString *error = nullptr);
std::optional<QVariant> readFile(const QString &path, QString *error = nullptr);

} // namespace PropertyList

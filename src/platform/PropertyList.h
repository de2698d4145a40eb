#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>

// Property lists, XML and binary, as QVariant trees:
//   dictionary -> QVariantMap      array -> QVariantList    string -> QString
//   boolean    -> bool             integer -> qint64        real -> double
//   date       -> QDateTime (UTC)  data -> QByteArray
// When writing, other whole-number types count as integers, float as real and
// QStringList as an array of strings.
namespace PropertyList {

enum class Format { Xml, Binary };

// The value held by a property list in either format; nothing when the bytes
// are not one.
std::optional<QVariant> fromData(const QByteArray &data);
std::optional<QVariant> readFile(const QString &path);

// The property list of `value`; nothing when the value holds a type that has
// no property-list form.
std::optional<QByteArray> toData(const QVariant &value, Format format);
// Replaces the file atomically; false when the value cannot be written or
// the file cannot be saved.
bool writeFile(const QString &path, const QVariant &value, Format format = Format::Binary);

} // namespace PropertyList

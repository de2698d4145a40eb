#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>

#include <optional>

// The binary form of property lists ("bplist00"), read and written exactly;
// see PropertyList for the values it carries.
namespace BinaryPropertyList {

bool isBinary(QByteArrayView data);
std::optional<QVariant> read(QByteArrayView data, QString &error);
std::optional<QByteArray> write(const QVariant &value);

} // namespace BinaryPropertyList

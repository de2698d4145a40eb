#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>

// The XML form of property lists, read and written exactly; see PropertyList
// for the values it carries. Dates in this form have whole seconds.
namespace XmlPropertyList {

std::optional<QVariant> read(const QByteArray &data, QString &error);
std::optional<QByteArray> write(const QVariant &value);

} // namespace XmlPropertyList

#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>

#include <optional>

// The old-style text form of property lists that the defaults tool takes on its
// command line ('{"tile-type"="spacer-tile";}') and prints values in.
namespace OldStylePropertyList {

// Strings, arrays, dictionaries and <hex> data; nothing unless the whole text
// is one such value.
std::optional<QVariant> parse(QStringView text);

// A value as the defaults tool prints it: booleans as 1 or 0, whole reals
// without a fraction, strings bare at the top level and quoted inside
// collections where they need it, collections over several indented lines.
QString format(const QVariant &value);

} // namespace OldStylePropertyList

#pragma once

#include <QString>

namespace SymbolicLink {

// The absolute path a chain of symbolic links ends at, whether or not a file
// is there; the path itself, made absolute, when it is no link.
QString finalTarget(const QString &path);

} // namespace SymbolicLink

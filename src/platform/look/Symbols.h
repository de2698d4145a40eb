#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

// The system symbols the program names, drawn with the installed freedesktop
// icon theme.
namespace Symbols {

// The icon for a symbol name; a name outside the table gives a null icon.
QIcon icon(const QString &symbolName);
// The freedesktop icon name a symbol maps to, or an empty text.
QString themeIconName(const QString &symbolName);
// Every symbol name of the table, in a stable order (for symbol pickers).
QStringList names();

} // namespace Symbols

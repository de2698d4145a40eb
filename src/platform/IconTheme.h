#pragma once

#include <QIcon>

class QString;

// The freedesktop icon theme behind QIcon::fromTheme.
namespace IconTheme {

// Makes theme lookups work on any desktop, and off-screen: the XDG icon folders
// are searched, and Adwaita is the theme when the desktop names none.
void ensureLoaded();

// A desktop entry's Icon value: a file when the path is absolute, else a name
// in the icon theme; empty gives a null icon.
QIcon iconFor(const QString &iconValue);

} // namespace IconTheme

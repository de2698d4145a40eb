#pragma once

// The freedesktop icon theme behind QIcon::fromTheme.
namespace IconTheme {

// Makes theme lookups work on any desktop, and off-screen: the XDG icon folders
// are searched, and Adwaita is the theme when the desktop names none.
void ensureLoaded();

} // namespace IconTheme

#pragma once

#include <QIcon>
#include <QStringList>

class QString;

// The freedesktop icon theme behind QIcon::fromTheme.
namespace IconTheme {

// Makes theme lookups work on any desktop, and off-screen: the XDG icon folders
// are searched, and Adwaita is the theme when the desktop names none.
void ensureLoaded();

// The folders theme lookups search, the user's own among them whether it
// exists yet or not.
QStringList searchFolders();
// Forgets what lookups found so far, after icons were installed or removed.
void reload();

// A desktop entry's Icon value: a file when the path is absolute, else a name
// in the icon theme; empty, a missing file or a name the theme lacks gives a
// null icon.
QIcon iconFor(const QString &iconValue);

// The theme's generic pictures for what has no icon of its own, in colour;
// null when the theme has none. One icon object each for the life of the
// program, so that items drawn with it stay equal.
enum class Generic {
    // A website: web-browser, else applications-internet.
    Website,
    // The grid of all applications: view-app-grid, else start-here.
    ApplicationGrid,
    // Some program: application-x-executable.
    Application,
};
QIcon genericIcon(Generic kind);

} // namespace IconTheme

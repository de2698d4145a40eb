#pragma once

#include <QString>

// The folder artwork and the tint of the symbol drawn on it.
namespace FolderStyle {

// The symbol's tint for a colour name, any case; unknown names are blue.
QString folderColorHex(const QString &colorName);

// The artwork image of a folder colour stored as `colorName` ("Folder-Red" for
// "Red"), as a resource path; names are matched exactly.
QString artworkPath(const QString &colorName);

} // namespace FolderStyle

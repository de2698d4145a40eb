#pragma once

#include <QString>

// The folder artwork and the tint of the symbol drawn on it.
namespace FolderStyle {

// The symbol's tint for a colour name, any case; unknown names are blue.
QString folderColorHex(const QString &colorName);

// The artwork image's name for a folder colour stored as `colorName`: "Folder-"
// followed by the name exactly as stored ("Folder-Red").
QString folderIconName(const QString &colorName);
// The resource path of an artwork image name.
QString imagePath(const QString &folderIcon);

} // namespace FolderStyle

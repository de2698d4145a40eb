#pragma once

#include <QColor>
#include <QPointF>
#include <QString>

// The trash can's picture styles and tile themes, chosen by their stored names
// (compared exactly).
namespace TrashStyle {

// The image resource of a style ("ClassicTrashCan" for "Classic 3D"); empty
// for "Minimalist" and unknown names, which draw the symbol "trash.fill".
QString trashIconImage(const QString &style);
// The resource path of a named image, such as ":/images/trash/ClassicTrashCan.svg".
QString imagePath(const QString &imageName);

// A two-colour linear gradient; the stops are in the unit square of the tile.
struct Gradient {
    QColor first;
    QColor second;
    QPointF start;
    QPointF end;

    bool operator==(const Gradient &) const = default;
};
// The tile of a theme; unknown names draw the "Dark" tile.
Gradient trashBackgroundGradient(const QString &theme);

// The picture's tint: gray on the "Dark" and "Light" tiles, white on every other.
QColor imageTint(const QString &theme);

} // namespace TrashStyle

#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

// Drawing of the named pictures the dock's extra items use.
namespace DockArtwork {

// An image resource fitted into `box` with its aspect ratio kept. False when
// there is no such image: nothing is drawn.
bool paintImage(QPainter &painter, const QString &resourcePath, const QRectF &box);

// A system symbol fitted into `box`, drawn in `tint`. An unknown or empty
// symbol name draws nothing.
void paintSymbol(QPainter &painter, const QString &symbolName, const QRectF &box, const QColor &tint);

} // namespace DockArtwork

#pragma once

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

// Symbols are monochrome and take the colour of the text they stand beside.
namespace SymbolPainter {

// The symbol tinted with `colour`; a symbol without an icon gives a null pixmap.
QPixmap pixmap(const QString &symbolName, const QColor &colour, int size, qreal devicePixelRatio);
// Draws the symbol centred in `rect`, as large as its shorter side.
void paint(QPainter &painter, const QRectF &rect, const QString &symbolName, const QColor &colour);

} // namespace SymbolPainter

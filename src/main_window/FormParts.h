#pragma once

#include <QColor>
#include <QFont>
#include <QMargins>

class QLabel;
class QWidget;

// Pieces the two sheets are laid out from.
namespace FormParts {

// A wrapping label of plain text.
QLabel *label(const QString &text, const QFont &font, const QColor &colour);
// `widget` with room around it.
QWidget *padded(QWidget *widget, const QMargins &margins);

} // namespace FormParts

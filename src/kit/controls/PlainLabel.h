#pragma once

class QColor;
class QFont;
class QLabel;
class QString;
class QWidget;

// Labels whose text is shown as it stands: a stored, typed or downloaded text
// is never read as markup.
namespace PlainLabel {

QLabel *create(const QString &text, const QFont &font, QWidget *parent = nullptr);
QLabel *create(const QString &text, const QFont &font, const QColor &colour, QWidget *parent = nullptr);
// The same, broken into lines at word boundaries.
QLabel *wrapped(const QString &text, const QFont &font, QWidget *parent = nullptr);
QLabel *wrapped(const QString &text, const QFont &font, const QColor &colour, QWidget *parent = nullptr);
void setColour(QLabel *label, const QColor &colour);

} // namespace PlainLabel

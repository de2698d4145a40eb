/*
 * Builds QLabels that show their text literally, in a given font and optionally a given colour.
 * Every overload goes through asPlainText; the wrapped ones start from a WrappedLabel instead of a
 * plain QLabel, and the coloured ones end with setColour.
 */
#include "kit/controls/PlainLabel.h"

#include "kit/controls/WrappedLabel.h"

#include <QLabel>

namespace {

QLabel *asPlainText(QLabel *label, const QFont &font)
{
    // With Qt::PlainText, a text such as "a < b" or "<b>x</b>" is shown character for character.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    return label;
}

} // namespace

namespace PlainLabel {

QLabel *create(const QString &text, const QFont &font, QWidget *parent)
{
    return asPlainText(new QLabel(text, parent), font);
}

QLabel *create(const QString &text, const QFont &font, const QColor &colour, QWidget *parent)
{
    QLabel *label = create(text, font, parent);
    setColour(label, colour);
    return label;
}

QLabel *wrapped(const QString &text, const QFont &font, QWidget *parent)
{
    return asPlainText(new WrappedLabel(text, parent), font);
}

QLabel *wrapped(const QString &text, const QFont &font, const QColor &colour, QWidget *parent)
{
    QLabel *label = wrapped(text, font, parent);
    setColour(label, colour);
    return label;
}

void setColour(QLabel *label, const QColor &colour)
{
    // The colour goes into a copy of the label's own palette, so other widgets keep theirs.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    // Over a list's viewport a label would draw in the list's text colour.
    label->setForegroundRole(QPalette::WindowText);
}

} // namespace PlainLabel

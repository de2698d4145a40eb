/*
 * Makes two small building blocks for sheet layouts: a wrapped plain label tinted with a colour,
 * and a parentless box whose vertical layout holds one widget inside given margins.
 */
#include "main_window/FormParts.h"

#include "kit/controls/PlainLabel.h"

#include <QLabel>
#include <QVBoxLayout>

namespace FormParts {

QLabel *label(const QString &text, const QFont &font, const QColor &colour)
{
    QLabel *label = PlainLabel::wrapped(text, font);
    PlainLabel::setColour(label, colour);
    return label;
}

QWidget *padded(QWidget *widget, const QMargins &margins)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(margins);
    layout->addWidget(widget);
    return box;
}

} // namespace FormParts

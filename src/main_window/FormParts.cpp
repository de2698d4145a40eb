#include "main_window/FormParts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace FormParts {

QLabel *label(const QString &text, const QFont &font, const QColor &colour)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(font);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colour);
    label->setPalette(colours);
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

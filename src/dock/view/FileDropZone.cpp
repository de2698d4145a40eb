/*
 * Paints a dark translucent rounded layer over the whole widget, then a rounded box centred in it
 * that holds a symbol and the hint text. The box's size comes from measuring the text: in a row
 * the symbol sits left of one line of text, and in a column the symbol sits above text wrapped to
 * the widget's width less the padding. The setters store the shape and repaint. Mouse events pass
 * through to the widgets below.
 */
#include "dock/view/FileDropZone.h"

#include "dock/drawing/DockArtwork.h"
#include "platform/look/Palette.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr double symbolSize = 16;
constexpr double spacing = 10;
constexpr double dropZonePadding = 12;

QFont hintFont(const QFont &base)
{
    QFont font = base;
    font.setPixelSize(16);
    font.setWeight(QFont::Normal);
    return font;
}

} // namespace

FileDropZone::FileDropZone(QWidget *parent)
    : QWidget(parent)
{
    // Mouse events go to whatever lies beneath, so the layer only shows and never handles clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString FileDropZone::hintText()
{
    return QStringLiteral("Drop here to add to the file shelf");
}

void FileDropZone::setVertical(bool vertical)
{
    m_vertical = vertical;
    update();
}

void FileDropZone::setCornerRadius(double radius)
{
    m_cornerRadius = radius;
    update();
}

void FileDropZone::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    QPainterPath dim;
    dim.addRoundedRect(rect(), m_cornerRadius, m_cornerRadius);
    painter.fillPath(dim, QColor(0, 0, 0, 128));

    const QFont font = hintFont(this->font());
    const QFontMetricsF metrics(font);
    const QString text = hintText();
    QSizeF textSize;
    QSizeF content;
    if (m_vertical) {
        // The text wraps within the widget's width less padding on both sides; at verticalWidth
        // 100 that is 100 - 24 = 76. It is clamped to at least 1, so a widget narrower than the
        // padding still measures a positive width.
        const double textWidth = std::max(1.0, width() - 2 * dropZonePadding);
        // The height of 1000 is only an upper bound for measuring, so the wrapped lines are not
        // cut off.
        textSize = metrics.boundingRect(QRectF(0, 0, textWidth, 1000), Qt::AlignHCenter | Qt::TextWordWrap, text).size();
        // Column: as wide as the wider of the text and the symbol, and as tall as symbol, gap and
        // text; for text 70×60 that gives 70×86.
        content = QSizeF(std::max(textSize.width(), symbolSize), symbolSize + spacing + textSize.height());
    } else {
        textSize = metrics.size(Qt::TextSingleLine, text);
        content = QSizeF(symbolSize + spacing + textSize.width(), std::max(symbolSize, textSize.height()));
    }
    const QSizeF boxSize = content + QSizeF(2 * dropZonePadding, 2 * dropZonePadding);
    // The box adds 12 on every side (326×20 becomes 350×44) and is centred on the widget.
    const QRectF box(QRectF(rect()).center() - QPointF(boxSize.width(), boxSize.height()) / 2, boxSize);
    QPainterPath boxShape;
    boxShape.addRoundedRect(box, 10, 10);
    painter.fillPath(boxShape, Palette::color(QStringLiteral("SecondaryBackground")));

    const QColor primary = palette().color(QPalette::WindowText);
    // The inner rectangle is the content area again, so the symbol and text are placed inside the
    // padding.
    const QRectF inner = box.adjusted(dropZonePadding, dropZonePadding, -dropZonePadding, -dropZonePadding);
    QRectF symbolBox;
    QRectF textBox;
    if (m_vertical) {
        symbolBox = QRectF(inner.center().x() - symbolSize / 2, inner.top(), symbolSize, symbolSize);
        textBox = QRectF(inner.left(), symbolBox.bottom() + spacing, inner.width(), textSize.height());
    } else {
        symbolBox = QRectF(inner.left(), inner.center().y() - symbolSize / 2, symbolSize, symbolSize);
        // The text starts 10 past the symbol and keeps its measured width, filling the inner
        // height.
        textBox = QRectF(symbolBox.right() + spacing, inner.top(), textSize.width(), inner.height());
    }
    DockArtwork::paintSymbol(painter, QStringLiteral("arrow.down.doc.fill"), symbolBox, primary);
    painter.setFont(font);
    painter.setPen(primary);
    // The text is drawn in the box it was measured for, so it wraps where the measurement did.
    painter.drawText(textBox, Qt::AlignCenter | Qt::TextWordWrap, text);
}

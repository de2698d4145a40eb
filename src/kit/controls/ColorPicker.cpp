/*
 * Draws a colour well and keeps its colour in step with a shared colour dialog. A click opens the
 * dialog, which is made on first use. Each colour the dialog steps through comes back through
 * setColor, and setColor is the single place that stores the colour, repaints and emits
 * colorChanged. The swatch shows a checkerboard under translucent colours.
 */
#include "kit/controls/ColorPicker.h"

#include "kit/controls/FocusRing.h"
#include "platform/look/Palette.h"

#include <QColorDialog>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal wellRadius = 5;
constexpr qreal swatchInset = 3;
constexpr qreal checkerSize = 4;

} // namespace

ColorPicker::ColorPicker(const QColor &color, QWidget *parent)
    : QAbstractButton(parent)
    , m_color(color)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    FocusRing::setCornerRadius(this, wellRadius);
    // A click on the well is the only way the panel opens.
    connect(this, &QAbstractButton::clicked, this, &ColorPicker::openPanel);
}

void ColorPicker::setColor(const QColor &color)
{
    // Setting the same colour again does nothing, so the panel's own reports of the colour it
    // already holds neither repaint nor emit again.
    if (color == m_color)
        return;
    m_color = color;
    // When the change came from the panel itself, the panel already holds the colour and is left
    // alone; only colours set from outside are pushed into it.
    if (m_panel && m_panel->currentColor() != color) {
        // The panel reports its own steps towards the colour; they are not picks.
        const QSignalBlocker quiet(m_panel.data());
        m_panel->setCurrentColor(color);
    }
    update();
    emit colorChanged(m_color);
}

QColorDialog *ColorPicker::panel() const
{
    return m_panel;
}

void ColorPicker::openPanel()
{
    if (!m_panel) {
        // Made lazily, seeded with the current colour and parented to the picker.
        m_panel = new QColorDialog(m_color, this);
        m_panel->setOptions(QColorDialog::ShowAlphaChannel | QColorDialog::NoButtons);
        // Closing deletes the panel and the QPointer becomes null, so the next click builds a
        // fresh one from the colour stored at that moment.
        m_panel->setAttribute(Qt::WA_DeleteOnClose);
        // Every colour the user moves through in the panel is applied and reported at once, since
        // the panel has no OK button.
        connect(m_panel, &QColorDialog::currentColorChanged, this, &ColorPicker::setColor);
    }
    m_panel->show();
    m_panel->raise();
    m_panel->activateWindow();
}

QSize ColorPicker::sizeHint() const
{
    return {44, 23};
}

void ColorPicker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel border on pixel centres, so it draws crisp and is not
    // cut at the widget's edge.
    const QRectF well = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath wellPath;
    wellPath.addRoundedRect(well, wellRadius, wellRadius);
    QColor wellFill = Palette::color(QStringLiteral("SystemGray"));
    wellFill.setAlphaF(0.15f);
    painter.fillPath(wellPath, wellFill);
    QColor border = Palette::color(QStringLiteral("SystemGray"));
    border.setAlphaF(0.4f);
    painter.strokePath(wellPath, QPen(border, 1));

    const QRectF swatch = well.adjusted(swatchInset, swatchInset, -swatchInset, -swatchInset);
    QPainterPath swatchPath;
    // The swatch sits 3 inside the well, and its corner radius is 2 smaller (5 → 3), so the two
    // curves stay roughly parallel.
    swatchPath.addRoundedRect(swatch, wellRadius - 2, wellRadius - 2);
    painter.save();
    painter.setClipPath(swatchPath);
    // A checkerboard under a translucent colour shows how see-through it is.
    if (m_color.alpha() < 255) {
        painter.fillRect(swatch, Qt::white);
        for (qreal y = swatch.top(); y < swatch.bottom(); y += checkerSize) {
            for (qreal x = swatch.left(); x < swatch.right(); x += checkerSize) {
                // The parity of column plus row picks the grey squares: column 1 row 0 gives 1
                // (grey), column 1 row 1 gives 2 (stays white).
                if (int((x - swatch.left()) / checkerSize + (y - swatch.top()) / checkerSize) % 2)
                    painter.fillRect(QRectF(x, y, checkerSize, checkerSize), QColor(204, 204, 204));
            }
        }
    }
    // The colour is painted over the checkerboard; an opaque colour simply covers the white fill.
    painter.fillRect(swatch, m_color);
    painter.restore();
}

void ColorPicker::changeEvent(QEvent *event)
{
    // Colours are read from the palette at paint time, so a palette change needs only a repaint.
    if (event->type() == QEvent::ApplicationPaletteChange)
        update();
    QAbstractButton::changeEvent(event);
}

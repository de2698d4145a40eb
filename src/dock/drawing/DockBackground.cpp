/*
 * Keeps the dock's background and outline as one cached image, drawn again only when a null image
 * or a different Look requires it, then copied at the painter's origin.
 */
#include "dock/drawing/DockBackground.h"

#include "dock/drawing/RoundedCorner.h"
#include "dock/drawing/VisualEffectBlur.h"

#include <QPainter>

#include <algorithm>

void DockBackground::paint(QPainter &painter, const Look &look)
{
    if (m_image.isNull() || !(look == m_look))
        render(look);
    painter.drawImage(QPointF(0, 0), m_image);
}

void DockBackground::render(const Look &look)
{
    m_look = look;
    // Sized in device pixels: 100×40 at ratio 2 becomes 200×80, and the ratio set on the image
    // draws it back at 100×40.
    m_image = QImage(look.size * look.devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    m_image.setDevicePixelRatio(look.devicePixelRatio);
    m_image.fill(Qt::transparent);

    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing);
    const RoundedCorner shape{look.cornerRadius, look.corners};
    // The background lies inside the outline: no clip, whose edge would not be antialiased.
    const QPainterPath backgroundShape = shape.path(look.background);
    if (look.blend) {
        VisualEffectBlur{}.paint(painter, backgroundShape, look.opacity, look.dark);
    } else {
        QColor colour = look.colour;
        // An opacity outside 0 to 1 is clamped before it becomes alpha.
        colour.setAlphaF(float(std::clamp(look.opacity, 0.0, 1.0)));
        painter.fillPath(backgroundShape, colour);
    }
    if (look.border.isValid()) {
        QPen pen(look.border, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setMiterLimit(10);
        // The half-pixel inset centres the 1 px stroke on pixel centres, inside the dock
        // rectangle.
        painter.strokePath(shape.path(look.dock.adjusted(0.5, 0.5, -0.5, -0.5)), pen);
    }
}

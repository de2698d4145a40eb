#pragma once

#include "dock/geometry/UIRectCorner.h"

#include <QColor>
#include <QImage>
#include <QRectF>

class QPainter;

// The dock's rounded background and outline. They are drawn into an image
// once and again only when their size, shape or colours change, so the
// clock and the icons repaint over them without drawing them anew.
class DockBackground {
public:
    // Everything the picture depends on.
    struct Look {
        QSize size;
        qreal devicePixelRatio = 1.0;
        QRectF dock;
        QRectF background;
        double cornerRadius = 0.0;
        UIRectCorner corners;
        // The blurred material of this appearance, else `colour`.
        bool blend = false;
        bool dark = false;
        QColor colour;
        double opacity = 1.0;
        // No outline when invalid.
        QColor border;

        bool operator==(const Look &other) const = default;
    };

    void paint(QPainter &painter, const Look &look);
    // The picture last drawn; null before the first paint.
    const QImage &image() const { return m_image; }

private:
    void render(const Look &look);

    Look m_look;
    QImage m_image;
};

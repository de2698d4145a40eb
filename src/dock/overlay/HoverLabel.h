#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QString>

class QPainter;

// The small rounded name label shown over a hovered dock icon.
struct HoverLabel {
    QString text;
    // Opacity of the black shadow under the label.
    double shadowOpacity = 0.15;

    // The label's own size, text and inset included.
    QSizeF size() const;
    // Draws the label (shadow included) into `frame`, which has size().
    void paint(QPainter &painter, const QRectF &frame) const;

    // The label's rounded outline in `frame`.
    static QPainterPath outline(const QRectF &frame);

    // Room the shadow needs around the label.
    static constexpr double shadowMargin = 18.0;

    bool operator==(const HoverLabel &other) const = default;
};

#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;
struct HoverEffect;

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

    // Where the label's centre goes for an icon at rest in `iconFrame`
    // (global coordinates) that its hover effect draws through `effect`:
    // `gap` clear of the icon as drawn, grown or moved, above it, or below it
    // in a dock at the top of the screen.
    QPointF centreBeside(const QRectF &iconFrame, const HoverEffect &effect, bool below) const;
    static constexpr double gap = 5.0;

    // Room the shadow needs around the label.
    static constexpr double shadowMargin = 18.0;

    bool operator==(const HoverLabel &other) const = default;
};

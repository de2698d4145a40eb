#pragma once

#include "dock/overlay/HoverLabel.h"

#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QWidget>

#include <utility>

// The click-through window that carries the hover label. It is just large
// enough for the label, its shadow and the 10-point slide of its fade-in.
class HoverLabelWindow : public QWidget {
    Q_OBJECT
public:
    HoverLabelWindow();

    // Shows `label` centred on `centre` (global coordinates), moved as little
    // as needed to lie within `display`.
    void present(const HoverLabel &label, QPointF centre, const QRect &display, bool interactive);
    // 0: transparent and 10 points below its place; 1: in place.
    void setAppearance(double progress);

    const HoverLabel &label() const { return m_label; }
    // The label's rounded outline in the window, where it is drawn now.
    QPainterPath labelOutline() const;
    // Whether the window is cut to the label's outline, as it is where no
    // compositing manager draws its translucent corners.
    bool isShaped() const { return m_shaped; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QImage &picture();
    void updateShape();

    // What the picture was last drawn from.
    struct PictureSource {
        HoverLabel label;
        qreal ratio = 0;
        bool dark = false;

        bool operator==(const PictureSource &other) const = default;
    };

    HoverLabel m_label;
    double m_progress = 0.0;
    bool m_shaped = false;
    // The pictures of the labels shown last, the latest first: the pointer
    // passing along the dock shows the same few labels again and again.
    QList<std::pair<PictureSource, QImage>> m_pictures;
};

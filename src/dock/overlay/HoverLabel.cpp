/*
 * Measures, places and paints the hover name label. The size is the single-line text extent plus a
 * 6-point inset on each side. centreBeside sets the label beside the icon as its hover effect
 * draws it. paint draws an optional blurred shadow of the label's rounded shape, then the
 * translucent background, an inner border and the text.
 */
#include "dock/overlay/HoverLabel.h"

#include "dock/drawing/DropShadow.h"
#include "dock/geometry/HoverEffect.h"
#include "platform/look/Appearance.h"
#include "platform/look/Palette.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr double inset = 6.0;
constexpr double cornerRadius = 8.0;
constexpr double shadowRadius = 12.0;
constexpr double shadowOffsetY = 6.0;

QFont labelFont()
{
    QFont font;
    font.setPixelSize(12);
    font.setWeight(QFont::Medium);
    return font;
}

} // namespace

QSizeF HoverLabel::size() const
{
    const QFontMetricsF metrics(labelFont());
    // Outside names are shown on one line, as they are.
    return {std::ceil(metrics.horizontalAdvance(text)) + 2 * inset, std::ceil(metrics.height()) + 2 * inset};
}

QPainterPath HoverLabel::outline(const QRectF &frame)
{
    QPainterPath path;
    path.addRoundedRect(frame, cornerRadius, cornerRadius);
    return path;
}

QPointF HoverLabel::centreBeside(const QRectF &iconFrame, const HoverEffect &effect, bool below) const
{
    // Scales below 1 count as 1, so a shrinking effect never brings the label closer than the
    // resting icon.
    const QSizeF grown = iconFrame.size() * std::max(effect.scale, 1.0);
    const QRectF drawn
        = QRectF(QPointF(), grown)
              .translated(iconFrame.center() + effect.offset - QPointF(grown.width(), grown.height()) / 2);
    // The union keeps the label clear both of where the icon rests and of where it is drawn.
    const QRectF covered = iconFrame.united(drawn);
    const double half = size().height() / 2;
    // x stays on the resting icon's centre even when the effect moves the icon sideways.
    return { iconFrame.center().x(), below ? covered.bottom() + gap + half : covered.top() - gap - half };
}

void HoverLabel::paint(QPainter &painter, const QRectF &frame) const
{
    const QPainterPath outline = HoverLabel::outline(frame);

    if (shadowOpacity > 0) {
        // The shape is drawn at the device pixel ratio and the blur radius scaled with it, so at
        // 2× the 12-point blur is 24 pixels.
        const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        const QRectF area = frame.adjusted(-shadowMargin, -shadowMargin, shadowMargin, shadowMargin);
        // The shadow area is the frame grown by 18 on every side: a 53×27 label gives 89×63
        // points.
        QImage shape((area.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        shape.setDevicePixelRatio(ratio);
        shape.fill(Qt::transparent);
        {
            QPainter shapePainter(&shape);
            shapePainter.setRenderHint(QPainter::Antialiasing);
            shapePainter.translate(-area.topLeft());
            shapePainter.fillPath(outline, Qt::black);
        }
        QColor shadow(Qt::black);
        shadow.setAlphaF(float(std::clamp(shadowOpacity, 0.0, 1.0)));
        // The shadow lands 6 points below the label's own position.
        painter.drawImage(area.topLeft() + QPointF(0, shadowOffsetY), DropShadow::of(shape, shadow, shadowRadius * ratio));
    }

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QColor background = Palette::color(QStringLiteral("DropdownBackground"));
    background.setAlphaF(0.7f);
    painter.fillPath(outline, background);
    // The label is clipped to its outline, so only the inner half of the line shows.
    painter.save();
    painter.setClipPath(outline, Qt::IntersectClip);
    painter.strokePath(outline, QPen(Palette::color(QStringLiteral("LighterShadow")), 1));
    painter.restore();
    painter.setFont(labelFont());
    painter.setPen(Appearance::isDark() ? QColor(Qt::white) : QColor(Qt::black));
    painter.drawText(frame.adjusted(inset, inset, -inset, -inset), Qt::AlignCenter | Qt::TextSingleLine, text);
    painter.restore();
}

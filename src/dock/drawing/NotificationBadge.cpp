/*
 * Works out an unread-count badge's colours and size and paints it. Colour names choose a fill and
 * a text colour from a fixed table. Size names choose fractions of the icon size, and counts of 10
 * or more use a wider frame and its own font fraction. paint builds the badge's outline and draws
 * a blurred glow of it in the fill colour through DropShadow. It then draws the fill, an optional
 * outline and the count, all centred on the painter's origin.
 */
#include "dock/drawing/NotificationBadge.h"

#include "dock/drawing/DropShadow.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

struct BadgeColours {
    QColor fill;
    QColor text;
};

BadgeColours coloursFor(const QString &name)
{
    // Keys are matched case-sensitively, so "red" is not found and takes the fallback below.
    static const QHash<QString, BadgeColours> table{
        {QStringLiteral("Red"), {QColor::fromRgbF(1.0f, 0.1f, 0.1f), Qt::white}},
        {QStringLiteral("Orange"), {QColor::fromRgbF(1.0f, 0.4f, 0.0f), Qt::white}},
        {QStringLiteral("Yellow"), {QColor::fromRgbF(1.0f, 0.85f, 0.0f), Qt::black}},
        {QStringLiteral("Green"), {QColor::fromRgbF(0.0f, 1.0f, 0.5f), Qt::black}},
        {QStringLiteral("Blue"), {QColor::fromRgbF(0.0f, 0.5f, 1.0f), Qt::white}},
        {QStringLiteral("Pink"), {QColor::fromRgbF(1.0f, 0.2f, 0.6f), Qt::white}},
        {QStringLiteral("Black"), {QColor::fromRgbF(0.1f, 0.1f, 0.1f), Qt::white}},
        {QStringLiteral("White"), {Qt::white, Qt::black}},
    };
    // The desktop's standard red for the number of an unknown colour.
    return table.value(name, {QColor::fromRgbF(1.0f, 0.1f, 0.1f), QColor(255, 59, 48)});
}

struct Dimensions {
    double height, narrowWidth, wideWidth, narrowFont, wideFont;
};

// Fractions of the icon size, in the order height, narrow width, wide width, narrow font, wide
// font; names other than "Small" and "Large" get the middle set.
Dimensions dimensionsFor(const QString &size)
{
    if (size == QLatin1String("Small"))
        return {0.3, 0.3, 0.35, 0.16, 0.18};
    if (size == QLatin1String("Large"))
        return {0.5, 0.5, 0.55, 0.25, 0.2};
    return {0.4, 0.4, 0.45, 0.2, 0.18};
}

} // namespace

QColor NotificationBadge::badgeColor(const QString &name)
{
    return coloursFor(name).fill;
}

QColor NotificationBadge::badgeTextColor(const QString &name)
{
    return coloursFor(name).text;
}

QSizeF NotificationBadge::frameSize() const
{
    const Dimensions d = dimensionsFor(size);
    // Any count below 10, including 0, takes the narrow width. A medium badge on a 40-point icon
    // counting 12 is 18 wide and 16 tall.
    return {(count < 10 ? d.narrowWidth : d.wideWidth) * iconSize, d.height * iconSize};
}

double NotificationBadge::fontSize() const
{
    const Dimensions d = dimensionsFor(size);
    return (count < 10 ? d.narrowFont : d.wideFont) * iconSize;
}

QPointF NotificationBadge::offset(const QString &corner, double iconSize)
{
    // Matches by substring: "TopRight" on a 48-point icon gives (16, -16), and a name without
    // "Top" places the badge below the centre.
    const double third = iconSize / 3;
    return {corner.contains(QLatin1String("Right")) ? third : -third,
            corner.contains(QLatin1String("Top")) ? -third : third};
}

void NotificationBadge::paint(QPainter &painter) const
{
    const QSizeF frame = frameSize();
    // An icon size of zero or less gives an empty frame, and nothing is drawn.
    if (frame.isEmpty())
        return;
    const QColor fill = badgeColor(color);
    const QColor text = badgeTextColor(color);

    QPainterPath shape;
    // The corner radius of 10 is fixed and does not scale with the icon.
    if (squareIcon) {
        shape.addRoundedRect(QRectF(QPointF(-frame.width() / 2, -frame.height() / 2), frame), 10, 10);
    } else {
        // The circle takes the shorter side, so a wide badge for two digits still draws a round
        // shape as tall as the frame.
        const double diameter = std::min(frame.width(), frame.height());
        shape.addEllipse(QPointF(0, 0), diameter / 2, diameter / 2);
    }

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // A glow of the badge's own colour.
    const double glow = 10;
    // Falls back to a ratio of 1 when the painter has no device.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Leaves twice the glow radius on every side, so the blur, which spreads about 9 device pixels
    // at ratio 1, is not cut off by the image's edge.
    const QRectF area = shape.boundingRect().adjusted(-2 * glow, -2 * glow, 2 * glow, 2 * glow);
    // The image is sized in device pixels, and a zero-sized area makes a null image, which skips
    // the glow.
    QImage image((area.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (!image.isNull()) {
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        {
            QPainter shapePainter(&image);
            shapePainter.setRenderHint(QPainter::Antialiasing);
            // Shifts the shape so its bounding box lands inside the margin, matching where
            // `area.topLeft()` is drawn later.
            shapePainter.translate(-area.topLeft());
            // Only the alpha matters here, because DropShadow reads nothing but alpha from this
            // image.
            shapePainter.fillPath(shape, Qt::black);
        }
        QColor shadow = fill;
        shadow.setAlphaF(0.7f);
        // The blur radius is given in device pixels, so the glow keeps its logical size on
        // high-density screens.
        painter.drawImage(area.topLeft(), DropShadow::of(image, shadow, glow * ratio));
    }

    painter.fillPath(shape, fill);
    if (border) {
        QColor outline = text;
        // Black text gets a softer outline at half alpha; other text colours get 0.9.
        outline.setAlphaF(text == QColor(Qt::black) ? 0.5f : 0.9f);
        QPen pen(outline, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setMiterLimit(10);
        painter.strokePath(shape, pen);
    }

    QFont font;
    // Keeps the pixel size at least 1 on very small icons.
    font.setPixelSize(std::max(1, qRound(fontSize())));
    font.setWeight(boldFont ? QFont::Bold : QFont::Light);
    painter.setFont(font);
    painter.setPen(text);
    // Centred in the same frame rectangle as the shape, so the number stays on the badge's middle.
    painter.drawText(QRectF(QPointF(-frame.width() / 2, -frame.height() / 2), frame), Qt::AlignCenter,
                     QString::number(count));
    // Restoring undoes the render hints, font and pen set above.
    painter.restore();
}

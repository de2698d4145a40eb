/*
 * Gives the onboarding pages their colours, fonts and cached pictures, reading every named colour
 * from the palette the same way.
 */
#include "onboarding/OnboardingStyle.h"

#include "kit/style/KitFont.h"
#include "platform/look/Palette.h"

#include <QPainter>
#include <QWidget>

namespace OnboardingStyle {

QColor color(const QString &name)
{
    // The second argument is true for every name, so all colours here come in the same variant.
    return Palette::color(name, true);
}

QColor red()
{
    return color(QStringLiteral("SystemRed"));
}

QColor green()
{
    return color(QStringLiteral("SystemGreen"));
}

QColor gray()
{
    return color(QStringLiteral("SystemGray"));
}

QColor withAlpha(QColor colour, qreal alpha)
{
    // Multiplies the alpha the colour already has: a colour at 0.5 with 0.1 ends at 0.05.
    colour.setAlphaF(float(colour.alphaF() * alpha));
    return colour;
}

QFont font(int size, QFont::Weight weight)
{
    return KitFont::system(size, weight);
}

const QImage &widgetPicture(QImage &picture, const QWidget *widget, const std::function<void(QPainter &)> &draw)
{
    const qreal ratio = widget->devicePixelRatioF();
    const QSize pixels = (QSizeF(widget->size()) * ratio).toSize();
    // Only size and ratio are checked. A widget 100 × 50 at ratio 2 needs 200 × 100 pixels, and
    // while that holds, draw is not called again.
    if (picture.size() == pixels && picture.devicePixelRatio() == ratio)
        return picture;
    picture = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    draw(painter);
    return picture;
}

} // namespace OnboardingStyle

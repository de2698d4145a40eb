#include "platform/desktop/BlurBehind.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>

namespace {

class NoBlurBehind : public BlurBehind {
public:
    void set(QWidget *, const std::optional<QPainterPath> &) override {}
};

} // namespace

std::unique_ptr<BlurBehind> BlurBehind::createNone()
{
    return std::make_unique<NoBlurBehind>();
}

BlurBehind &BlurBehind::none()
{
    static const std::unique_ptr<BlurBehind> shared = createNone();
    return *shared;
}

QRegion BlurBehind::pixelsInside(const QPainterPath &outline, const QSize &size, qreal ratio)
{
    if (outline.isEmpty() || size.isEmpty())
        return {};
    // Drawn as the window draws it, so that a pixel counts where the fill
    // covers at least half of it, and clipped to the window by the image.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(ratio, ratio);
    painter.fillPath(outline, Qt::black);
    painter.end();
    return QRegion(QBitmap::fromImage(image.createAlphaMask(Qt::ThresholdAlphaDither)));
}

/*
 * Checks that ImageUpscale::fourfold, given a source picture and an area in the fourfold
 * coordinate space, writes into a destination the same pixels that a smooth-transform QPainter
 * would draw for that area. The comparison allows two shades per channel. The pictures come from
 * softNoise, which is seeded from the size, so every run sees the same pixels. largestDifference
 * reduces the comparison to one number that the failure message prints.
 */
#include "onboarding/ImageUpscale.h"
#include "support/TestRegistry.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

namespace {

// A picture as soft as the onboarding's backdrop, in every shade: each
// channel a few shades from its neighbours above and to the left.
QImage softNoise(const QSize &size, QImage::Format format)
{
    QImage image(size, format);
    // A seed derived from the size makes each data row's picture the same on every run.
    QRandomGenerator random(size.width() * 1000 + size.height());
    const auto near
        = [&](int a, int b, int limit) { return std::clamp((a + b) / 2 + int(random.bounded(13)) - 6, 0, limit); };
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QRgb left = x > 0 ? image.pixel(x - 1, y) : qRgba(40, 120, 200, 160);
            const QRgb up = y > 0 ? image.pixel(x, y - 1) : left;
            // Opaque pictures keep alpha at 255. Translucent ones let alpha drift like the
            // colours.
            const int alpha = format == QImage::Format_RGB32 ? 255 : near(qAlpha(left), qAlpha(up), 255);
            // Each colour is clamped to its alpha, so a premultiplied picture never holds a
            // channel above its alpha.
            image.setPixel(x, y,
                qRgba(near(qRed(left), qRed(up), alpha), near(qGreen(left), qGreen(up), alpha),
                    near(qBlue(left), qBlue(up), alpha), alpha));
        }
    }
    return image;
}

// The largest difference of one channel of two pictures of the same size.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        // Reads rows as 32-bit pixels, so both pictures must use a 32-bit format and be at least
        // a's size.
        const auto *first = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *second = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            largest = std::max(
                { largest, std::abs(qRed(first[x]) - qRed(second[x])), std::abs(qGreen(first[x]) - qGreen(second[x])),
                    std::abs(qBlue(first[x]) - qBlue(second[x])), std::abs(qAlpha(first[x]) - qAlpha(second[x])) });
        }
    }
    return largest;
}

} // namespace

class ImageUpscaleTest : public QObject {
    Q_OBJECT
private slots:
    // Any part of a picture scaled up fourfold looks as QPainter's smooth
    // transform draws it, within two shades: edges, single pixels and rows,
    // parts that start and end inside a source pixel.
    void fourfoldAsQPainterScales_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QImage::Format>("format");
        const auto opaque = QImage::Format_RGB32;
        QTest::newRow("one pixel") << QSize(1, 1) << QRect(0, 0, 4, 4) << opaque;
        QTest::newRow("one row") << QSize(9, 1) << QRect(0, 0, 36, 4) << opaque;
        QTest::newRow("one column") << QSize(1, 7) << QRect(0, 0, 4, 28) << opaque;
        QTest::newRow("odd size") << QSize(13, 11) << QRect(0, 0, 52, 44) << opaque;
        QTest::newRow("window of 901 x 651") << QSize(226, 163) << QRect(0, 0, 901, 651) << opaque;
        // 226 × 4 = 904 by 163 × 4 = 652, so areas of 901 × 651 and 903 × 649 end inside a source
        // pixel's last four columns or rows.
        QTest::newRow("window of 903 x 649") << QSize(226, 163) << QRect(0, 0, 903, 649) << opaque;
        QTest::newRow("inner part") << QSize(31, 29) << QRect(5, 7, 99, 70) << opaque;
        // 31 × 4 − 1 = 123 and 29 × 4 − 1 = 115, so this area is the bottom-right output pixel
        // alone.
        QTest::newRow("last row and column") << QSize(31, 29) << QRect(123, 115, 1, 1) << opaque;
        QTest::newRow("translucent") << QSize(17, 19) << QRect(3, 1, 61, 74) << QImage::Format_ARGB32_Premultiplied;
    }

    void fourfoldAsQPainterScales()
    {
        QFETCH(QSize, size);
        QFETCH(QRect, area);
        QFETCH(QImage::Format, format);
        const QImage source = softNoise(size, format);
        // The reference is the whole picture drawn fourfold, and the area is cut from it
        // afterwards.
        QImage expected(size * 4, format);
        expected.fill(Qt::transparent);
        {
            QPainter painter(&expected);
            // Source mode copies translucent pixels as they are, instead of blending them over the
            // transparent fill.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRectF(QPointF(0, 0), QSizeF(size * 4)), source);
        }
        // The destination is 3 × 2 pixels larger than the area, and only its top-left area.size()
        // is compared. fourfold must therefore place the area at the destination's origin,
        // whatever the destination's size.
        QImage scaled(area.size() + QSize(3, 2), format);
        ImageUpscale::fourfold(source, area, scaled);
        const int difference = largestDifference(scaled.copy(QRect(QPoint(0, 0), area.size())), expected.copy(area));
        QVERIFY2(difference <= 2, qPrintable(QString::number(difference)));
    }
};

VANTREL_TEST(ImageUpscaleTest)
#include "ImageUpscaleTest.moc"

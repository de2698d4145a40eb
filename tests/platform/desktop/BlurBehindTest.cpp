#include "platform/desktop/BlurBehind.h"
#include "support/TestRegistry.h"

#include <QPainterPath>
#include <QTest>

namespace {

QPainterPath roundedRect(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

} // namespace

// The blur region asked of the compositor is the outline's own pixels.
class BlurBehindTest : public QObject {
    Q_OBJECT
private slots:
    void regionIsTheOutlinesPixels_data()
    {
        QTest::addColumn<QRectF>("outline");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<QRect>("bounds");
        // A dock filling its window, as the dock window holds it: every row
        // from the top one to the bottom one, and not one row beyond.
        QTest::newRow("filling the window") << QRectF(0, 0, 363, 65) << QSize(363, 65) << 1.0 << QRect(0, 0, 363, 65);
        QTest::newRow("inside the window") << QRectF(10, 5, 200, 40) << QSize(300, 60) << 1.0 << QRect(10, 5, 200, 40);
        QTest::newRow("at twice the pixels") << QRectF(0, 0, 363, 65) << QSize(726, 130) << 2.0
                                             << QRect(0, 0, 726, 130);
        QTest::newRow("reaching past the window") << QRectF(-4, -4, 120, 60) << QSize(100, 50) << 1.0
                                                  << QRect(0, 0, 100, 50);
    }
    void regionIsTheOutlinesPixels()
    {
        QFETCH(QRectF, outline);
        QFETCH(QSize, window);
        QFETCH(qreal, ratio);
        QFETCH(QRect, bounds);
        const QRegion region = BlurBehind::pixelsInside(roundedRect(outline, 16), window, ratio);
        QCOMPARE(region.boundingRect(), bounds);
        QVERIFY(QRect(QPoint(0, 0), window).contains(region.boundingRect()));
        // The straight edges are whole; the rounded corners are left out.
        const QRect device = QRectF(outline.topLeft() * ratio, outline.size() * ratio).toRect() & QRect(QPoint(), window);
        QVERIFY(region.contains(QPoint(device.center().x(), device.top())));
        QVERIFY(region.contains(QPoint(device.center().x(), device.bottom())));
        if (outline.top() >= 0)
            QVERIFY(!region.contains(device.topLeft()));
    }

    void nothingToBlur()
    {
        QVERIFY(BlurBehind::pixelsInside(QPainterPath(), QSize(100, 50), 1).isEmpty());
        QVERIFY(BlurBehind::pixelsInside(roundedRect(QRectF(0, 0, 10, 10), 2), QSize(), 1).isEmpty());
    }
};

VANTREL_TEST(BlurBehindTest)
#include "BlurBehindTest.moc"

/*
 * Tests the screenshot view that places a custom dock, built from the fixture's services and view
 * makers, on a 1920x1080 composition. Each test builds a fresh CoverFixture and passes a dock
 * scale, a dock-area scale and a flag for whether a custom dock is shown to VantrelScreenshotView.
 * The geometry test compares the placed dock against the size a plain DockView reports for the
 * same items. The render tests paint the dock red and sample pixels from renders of the view.
 * coversByEye only saves pictures, and only when the fixture's keepPicture finds its folder
 * variable set.
 */
#include "CoverFixture.h"
#include "dock/view/DockView.h"
#include "support/TestRegistry.h"
#include "themes/VantrelScreenshotView.h"

#include <QTest>

namespace {

// Accepts near-red as well as pure red: (230, 20, 20) passes, while (180, 0, 0) and (210, 80, 0)
// do not.
bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

} // namespace

class CoverRenderTest : public QObject {
    Q_OBJECT

private slots:
    // In every row the area is 960x720 times dockAreaScale: 0.5 gives 480x360 and 1.5 gives
    // 1440x1080. The dock scale does not change the area.
    void geometry_data()
    {
        QTest::addColumn<double>("dockScale");
        QTest::addColumn<double>("dockAreaScale");
        QTest::addColumn<QString>("position");
        QTest::addColumn<bool>("fullWidth");
        QTest::addColumn<int>("pinned");
        QTest::addColumn<QSizeF>("area");

        QTest::newRow("both 1") << 1.0 << 1.0 << "Bottom Center" << false << 0 << QSizeF(960, 720);
        QTest::newRow("small area") << 1.0 << 0.5 << "Bottom Center" << false << 0 << QSizeF(480, 360);
        QTest::newRow("large area") << 1.0 << 1.5 << "Bottom Center" << false << 0 << QSizeF(1440, 1080);
        QTest::newRow("natural size") << 0.5 << 1.0 << "Bottom Center" << false << 0 << QSizeF(960, 720);
        QTest::newRow("three times") << 1.5 << 1.0 << "Bottom Center" << false << 0 << QSizeF(960, 720);
        QTest::newRow("full width") << 1.0 << 1.0 << "Top Left" << true << 0 << QSizeF(960, 720);
        QTest::newRow("longer than the area") << 1.0 << 0.5 << "Bottom Center" << false << 12 << QSizeF(480, 360);
        QTest::newRow("vertical") << 1.0 << 1.0 << "Left" << false << 0 << QSizeF(960, 720);
        // A vertical full-height dock takes the area's height, 360 here, as its length.
        QTest::newRow("vertical full height") << 1.0 << 0.5 << "Right" << true << 0 << QSizeF(480, 360);
    }

    // The dock at its natural length (the area's when it spans the full
    // width), never longer than the area, drawn centred at twice the dock scale.
    void geometry()
    {
        QFETCH(double, dockScale);
        QFETCH(double, dockAreaScale);
        QFETCH(QString, position);
        QFETCH(bool, fullWidth);
        QFETCH(int, pinned);
        QFETCH(QSizeF, area);

        CoverFixture fixture;
        fixture.dock.defaults.setValue(Keys::customDockPosition.key(), position);
        fixture.dock.defaults.setValue(Keys::customDockFullWidth.key(), fullWidth);
        for (int i = 0; i < pinned; ++i)
            fixture.dock.pin(QStringLiteral("App%1").arg(i));
        const DockViewMakers views = fixture.views();
        // A separate DockView over the same services and items gives the natural size that the
        // screenshot's dock is measured against.
        const QSize natural = DockView(fixture.services(), fixture.dock.items(), views.itemViews(), views.parts()).sizeHint();

        // The final true asks for a custom dock. With false, dock() is null, as the last render
        // test shows.
        VantrelScreenshotView view(dockScale, dockAreaScale, fixture.services(), fixture.views(), true);
        QCOMPARE(view.size(), QSize(1920, 1080));
        QCOMPARE(view.dockAreaSize(), area);
        QVERIFY(view.dock());
        const bool vertical = view.dock()->isVertical();
        // The length runs along the dock's axis: width when horizontal, height when vertical.
        const int naturalLength = vertical ? natural.height() : natural.width();
        const int areaLength = int(vertical ? area.height() : area.width());
        // For example, a natural width of 700 in a 480-wide area gives 480 without full width.
        // With full width the area's length is used whatever the natural length is.
        const int length = fullWidth ? areaLength : std::min(naturalLength, areaLength);
        // Only the length is clamped. The thickness stays at the natural size.
        QCOMPARE(view.dock()->size(), vertical ? QSize(natural.width(), length) : QSize(length, natural.height()));
        if (pinned > 0)
            QVERIFY(naturalLength > areaLength);
        // (960, 540) is the centre of the 1920x1080 composition.
        QCOMPARE(view.dockRect().center(), QPointF(960, 540));
        // The drawn rectangle is the widget size scaled by 2*dockScale. A 400x60 dock at dock
        // scale 1.5 is drawn as 1200x180.
        QCOMPARE(view.dockRect().size(), QSizeF(view.dock()->size()) * (2 * dockScale));
    }

    // A smaller render shows the composition's middle unscaled; the full one all of it.
    void renderShowsTheDockOnTheBackground()
    {
        CoverFixture fixture;
        fixture.paintDockRed();
        VantrelScreenshotView view(1.0, 1.0, fixture.services(), fixture.views(), true);
        const QImage full = renderViewToImage(view, 1920, 1080);
        const QImage middle = renderViewToImage(view, 1280, 720);
        QCOMPARE(full.size(), QSize(1920, 1080));
        QCOMPARE(middle.size(), QSize(1280, 720));

        const QRectF dock = view.dockRect();
        // Samples a point 8 pixels inside the dock's left edge, at mid-height, so that it falls on
        // the dock body.
        const QPoint inside(qRound(dock.left() + 8), qRound(dock.center().y()));
        QVERIFY(isRed(full.pixel(inside)));
        // The 1280x720 render is the full one cropped about its centre: (1920-1280)/2 = 320 and
        // (1080-720)/2 = 180.
        QVERIFY(isRed(middle.pixel(inside - QPoint(320, 180))));
        // The corners must be opaque and not red, so the background covers the whole composition
        // around the dock.
        for (const QPoint corner : {QPoint(0, 0), QPoint(1919, 1079), QPoint(1919, 0)}) {
            QCOMPARE(qAlpha(full.pixel(corner)), 255);
            QVERIFY(!isRed(full.pixel(corner)));
        }
        // Exact equality at these points shows the middle render is cropped, not scaled.
        for (const QPoint point : {QPoint(0, 0), QPoint(640, 100), QPoint(1279, 719)})
            QCOMPARE(middle.pixel(point), full.pixel(point + QPoint(320, 180)));
    }

    void withoutACustomDockOnlyTheBackgroundShows()
    {
        CoverFixture fixture;
        fixture.paintDockRed();
        VantrelScreenshotView view(1.0, 1.0, fixture.services(), fixture.views(), false);
        QVERIFY(!view.dock());
        const QImage image = renderViewToImage(view, 1920, 1080);
        // With no dock, the centre shows only the opaque background.
        QVERIFY(!isRed(image.pixel(960, 540)));
        QCOMPARE(qAlpha(image.pixel(960, 540)), 255);
    }

    void coversByEye_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("0.5") << 0.5;
        QTest::newRow("1") << 1.0;
        QTest::newRow("1.5") << 1.5;
    }

    void coversByEye()
    {
        QFETCH(double, scale);
        CoverFixture fixture;
        // Each dock scale is rendered at a small and a large area, e.g.
        // cover-dock-0.5-area-1.5.png, halved to 960x540 before it is kept.
        for (const double areaScale : {0.5, 1.5}) {
            VantrelScreenshotView view(scale, areaScale, fixture.services(), fixture.views(), true);
            const QImage image = renderViewToImage(view, 1920, 1080);
            QVERIFY(!image.isNull());
            keepPicture(image.scaled(960, 540, Qt::KeepAspectRatio, Qt::SmoothTransformation),
                        QStringLiteral("cover-dock-%1-area-%2.png").arg(scale).arg(areaScale));
        }
    }
};

VANTREL_TEST(CoverRenderTest)
#include "CoverRenderTest.moc"

/*
 * Tests of the application icon in the dock and the drawing helpers it uses. They cover the
 * open-apps indicator's shape, size, scale, colour and side; the icon's item size, clip and cached
 * picture; and the notification badge's colours, dimensions, corner offset and refresh timing.
 * View tests build AppIconView from a DockViewFixture, whose settings store, badge table, read
 * counter and scheduler let a test change settings and advance time. BadgeReads swaps in a badge
 * reader that goes through dockBadgeCount and a FakeAccessibility, so reads depend on whether a
 * Dock can run and whether the bundle file exists.
 */
#include "DockViewFixture.h"

#include "dock/drawing/NotificationBadge.h"
#include "dock/drawing/OpenAppsIndicator.h"
#include "dock/icons/AppIconView.h"
#include "items/DockBadge.h"
#include "items/SettingsKeys.h"
#include "support/CapturedOutput.h"
#include "support/FakeAccessibility.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace std::chrono_literals;
using Shape = OpenAppsIndicator::Shape;

namespace {

// Badge reads through the accessibility stand-in, counted, of one icon for
// the bundle "Mail.desktop".
struct BadgeReads {
    DockViewFixture fixture;
    FakeAccessibility accessibility;
    std::unique_ptr<AppIconView> icon;

    DockViewServices services()
    {
        // The fixture's services built with true, then both badge functions replaced; each count
        // read bumps fixture.badgeReads, while the settled check is not counted.
        DockViewServices services = fixture.services(true);
        // The lambdas capture this, so the services must not outlive the BadgeReads that built
        // them.
        services.badgeCount = [this](const QString &path) {
            ++fixture.badgeReads;
            return dockBadgeCount(path, DockBadgeServices { accessibility });
        };
        services.badgeCountSettled
            = [this](const QString &path) { return dockBadgeCountSettled(path, DockBadgeServices { accessibility }); };
        return services;
    }
    QString bundle(bool exists)
    {
        // The path is always the same file in the fixture's home, so later calls refer to one
        // file.
        const QString path = fixture.home.filePath(QStringLiteral("Mail.desktop"));
        // Opening for writing creates an empty file; the temporary QFile closes it at the end of
        // the statement.
        if (exists)
            QFile(path).open(QIODevice::WriteOnly);
        return path;
    }
    void showIcon(bool dockCanRun, const QString &path)
    {
        // Set before the icon is built and shown, so the very first read already sees it.
        accessibility.dockCanRun = dockCanRun;
        icon = std::make_unique<AppIconView>(services());
        icon->setFilePath(path);
        icon->show();
    }
};

QString notFound(const QString &path)
{
    // The exact line the icon prints for a missing bundle; tests compare it whole.
    return QStringLiteral("❌ App not found at path: ") + path;
}

} // namespace

class AppIconViewTest : public QObject {
    Q_OBJECT
private slots:
    void indicator_data()
    {
        QTest::addColumn<bool>("rectangular");
        QTest::addColumn<bool>("inverted");
        QTest::addColumn<bool>("frontmost");
        QTest::addColumn<bool>("above");
        QTest::addColumn<double>("intensity");
        QTest::addColumn<Shape>("shape");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<double>("scale");

        // Dots are 4 by 4 and bars 20 by 4. Being frontmost grows a dot by a scale of 1.2 times
        // the intensity, 1.2 × 1.2 = 1.44, but lengthens a bar to 28 at scale 1.
        QTest::newRow("dot") << false << false << false << false << 1.0 << Shape::Dot << QSizeF(4, 4) << 1.0;
        QTest::newRow("frontmost dot") << false << false << true << false << 1.0 << Shape::Dot << QSizeF(4, 4) << 1.2;
        QTest::newRow("frontmost dot, strong") << false << false << true << false << 1.2 << Shape::Dot << QSizeF(4, 4) << 1.44;
        QTest::newRow("bar") << true << false << false << false << 1.0 << Shape::Bar << QSizeF(20, 4) << 1.0;
        QTest::newRow("frontmost bar") << true << false << true << false << 1.0 << Shape::Bar << QSizeF(28, 4) << 1.0;
        // Inverted and frontmost together swap the shape without growth: the dot setting gives a
        // 20 bar and the bar setting a 4 dot. Inverted alone, or with the indicator above, swaps
        // nothing, so the last row keeps the frontmost 1.2.
        QTest::newRow("inverted frontmost, dots") << false << true << true << false << 1.0 << Shape::Bar << QSizeF(20, 4) << 1.0;
        QTest::newRow("inverted frontmost, bars") << true << true << true << false << 1.0 << Shape::Dot << QSizeF(4, 4) << 1.0;
        QTest::newRow("inverted, not frontmost") << false << true << false << false << 1.0 << Shape::Dot << QSizeF(4, 4) << 1.0;
        QTest::newRow("inverted above has no effect") << false << true << true << true << 1.0 << Shape::Dot << QSizeF(4, 4) << 1.2;
    }

    void indicator()
    {
        QFETCH(bool, rectangular);
        QFETCH(bool, inverted);
        QFETCH(bool, frontmost);
        QFETCH(bool, above);
        QFETCH(double, intensity);
        QFETCH(Shape, shape);
        QFETCH(QSizeF, size);
        QFETCH(double, scale);

        // Fields in order: colour text, full brightness, rectangular, inverted, running,
        // frontmost, above, intensity.
        OpenAppsIndicator::Input input{QStringLiteral("#8e8e93"), false, rectangular, inverted, true, frontmost, above, intensity};
        const OpenAppsIndicator indicator = OpenAppsIndicator::make(input);
        QCOMPARE(indicator.shape, shape);
        QCOMPARE(indicator.size, size);
        // Fuzzy compare because 1.2 × 1.2 is not exact in double.
        QVERIFY(qFuzzyCompare(indicator.scale, scale));
    }

    void indicatorColour_data()
    {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<bool>("fullBrightness");
        QTest::addColumn<bool>("frontmost");
        QTest::addColumn<bool>("running");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<double>("opacity");
        // A running indicator is half transparent, alpha 128, unless full brightness or frontmost
        // makes it opaque. A stopped one keeps its colour but gets opacity 0. Text that is not hex
        // gives 142, 142, 147, the colour of the #8e8e93 used above.
        QTest::newRow("running") << "#ff0000" << false << false << true << QColor(255, 0, 0, 128) << 1.0;
        QTest::newRow("full brightness") << "#ff0000" << true << false << true << QColor(255, 0, 0) << 1.0;
        QTest::newRow("frontmost") << "#ff0000" << false << true << true << QColor(255, 0, 0) << 1.0;
        QTest::newRow("not running keeps its room") << "#ff0000" << false << false << false << QColor(255, 0, 0, 128) << 0.0;
        QTest::newRow("bad text gives gray") << "red" << true << false << true << QColor(142, 142, 147) << 1.0;
    }

    void indicatorColour()
    {
        QFETCH(QString, hex);
        QFETCH(bool, fullBrightness);
        QFETCH(bool, frontmost);
        QFETCH(bool, running);
        QFETCH(QColor, colour);
        QFETCH(double, opacity);
        const OpenAppsIndicator indicator =
            OpenAppsIndicator::make({hex, fullBrightness, false, false, running, frontmost, false, 1.0});
        QCOMPARE(indicator.color.rgb(), colour.rgb());
        // Alpha is compared on the 0 to 255 scale, and only as half or opaque.
        QCOMPARE(qRound(indicator.color.alphaF() * 255), colour.alpha() == 128 ? 128 : 255);
        QCOMPARE(indicator.opacity, opacity);
    }

    // Where the indicator stands against the icon on the screen: between the
    // icon and the screen edge, except in a top dock.
    void indicatorSide_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<QPointF>("direction");
        // Widget y grows downward, so (0, 1) puts the indicator below the icon in both bottom and
        // top docks; (-1, 0) puts it left of the icon in a left column and (1, 0) right of it in a
        // right column.
        QTest::newRow("bottom") << "Bottom Center" << QPointF(0, 1);
        QTest::newRow("top") << "Top Center" << QPointF(0, 1);
        QTest::newRow("left") << "Left" << QPointF(-1, 0);
        QTest::newRow("right") << "Right" << QPointF(1, 0);
    }

    void indicatorSide()
    {
        QFETCH(QString, position);
        QFETCH(QPointF, direction);
        DockViewFixture fixture;
        // Written to the fixture's store before the icon is built.
        fixture.defaults.setValue(Keys::customDockPosition.key(), position);
        AppIconView icon(fixture.services());
        // The test sets vertical mode itself rather than leaving it to follow the position.
        icon.setVerticalMode(position == QLatin1String("Left") || position == QLatin1String("Right"));
        const QPointF away = icon.indicatorCentre() - icon.iconSquare().center();
        // The indicator must be more than 20 away along the expected axis and exactly 0 across it;
        // swapping an axis vector's two parts gives the other axis.
        QVERIFY(QPointF::dotProduct(away, direction) > 20);
        QCOMPARE(QPointF::dotProduct(away, QPointF(direction.y(), direction.x())), 0.0);
    }

    void size_data()
    {
        QTest::addColumn<bool>("indicator");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<QSizeF>("size");
        // The item is 48 wide and 66 thick whether or not the indicator shows, and a column swaps
        // the two; the icon square stays 40 by 40.
        QTest::newRow("bottom") << true << false << QSizeF(48, 66);
        QTest::newRow("no indicator keeps the height") << false << false << QSizeF(48, 66);
        QTest::newRow("column") << true << true << QSizeF(66, 48);
    }

    void size()
    {
        QFETCH(bool, indicator);
        QFETCH(bool, vertical);
        QFETCH(QSizeF, size);
        DockViewFixture fixture;
        fixture.defaults.setValue(Keys::customDockOpenAppsIndicator.key(), indicator);
        AppIconView icon(fixture.services());
        icon.setVerticalMode(vertical);
        QCOMPARE(icon.itemSize(), size);
        QCOMPARE(icon.iconSquare().size(), QSizeF(40, 40));
    }

    // The clipped icon is kept between paints, and drawn again for another
    // icon or another shape.
    void iconFollowsItsPictureAndShape()
    {
        DockViewFixture fixture;
        AppIconView icon(fixture.services());
        icon.resize(icon.sizeHint());
        const auto filled = [](const QColor &colour) {
            QPixmap pixmap(64, 64);
            pixmap.fill(colour);
            return QIcon(pixmap);
        };
        const auto render = [&icon] {
            QImage image(icon.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            icon.render(&image);
            return image;
        };
        const QRectF square = icon.iconSquare();
        const QPoint centre = square.center().toPoint();
        // Inside the rounded square, outside the circle.
        const QPoint side(int(square.left()) + 3, centre.y());

        icon.setAppIcon(filled(Qt::red));
        // A new picture must replace the kept clipped one.
        QCOMPARE(QColor(render().pixel(centre)), QColor(Qt::red));
        icon.setAppIcon(filled(Qt::blue));
        QImage image = render();
        QCOMPARE(QColor(image.pixel(centre)), QColor(Qt::blue));
        QCOMPARE(QColor(image.pixel(side)), QColor(Qt::blue));
        // Switching the circular setting must redraw with the new clip, so the side pixel no
        // longer shows blue.
        fixture.defaults.setValue(Keys::customDockCircularIcons.key(), true);
        image = render();
        QCOMPARE(QColor(image.pixel(centre)), QColor(Qt::blue));
        QVERIFY(QColor(image.pixel(side)) != QColor(Qt::blue));
    }

    void circularClip()
    {
        DockViewFixture fixture;
        fixture.defaults.setValue(Keys::customDockCircularIcons.key(), true);
        AppIconView icon(fixture.services());
        const QRectF clip = icon.iconClip().boundingRect();
        // 26 is what an inset of 7 on each side leaves of the 40 square.
        QCOMPARE(clip.size(), QSizeF(26, 26));
        QCOMPARE(clip.center(), icon.iconSquare().center());
    }

    void revealTitleWidensOnlyARow()
    {
        DockViewFixture fixture;
        AppIconView icon(fixture.services());
        icon.setAppName(QStringLiteral("Calendar"));
        icon.setSelectedAnimation(HoverAnimation::RevealTitle);
        icon.handleHover(true);
        // Revealing the title makes the row item wider than 48 + 8 + 20 = 76; in a column the
        // title adds nothing and the item is back to 66 by 48.
        QVERIFY(icon.itemSize().width() > 48 + 8 + 20);
        icon.setVerticalMode(true);
        QCOMPARE(icon.itemSize(), QSizeF(66, 48));
    }

    void badgeColours_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QColor>("text");
        // Colour names match exactly, and rgb() leaves alpha out of the comparison. Lower-case
        // "red" keeps the red fill but takes a different text colour.
        QTest::newRow("red") << "Red" << QColor::fromRgbF(1, 0.1f, 0.1f) << QColor(Qt::white);
        QTest::newRow("yellow") << "Yellow" << QColor::fromRgbF(1, 0.85f, 0) << QColor(Qt::black);
        QTest::newRow("green") << "Green" << QColor::fromRgbF(0, 1, 0.5f) << QColor(Qt::black);
        QTest::newRow("white") << "White" << QColor(Qt::white) << QColor(Qt::black);
        QTest::newRow("black") << "Black" << QColor::fromRgbF(0.1f, 0.1f, 0.1f) << QColor(Qt::white);
        QTest::newRow("lower case is unknown") << "red" << QColor::fromRgbF(1, 0.1f, 0.1f) << QColor(255, 59, 48);
    }

    void badgeColours()
    {
        QFETCH(QString, name);
        QFETCH(QColor, fill);
        QFETCH(QColor, text);
        QCOMPARE(NotificationBadge::badgeColor(name).rgb(), fill.rgb());
        QCOMPARE(NotificationBadge::badgeTextColor(name).rgb(), text.rgb());
    }

    void badgeDimensions_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QSizeF>("frame");
        QTest::addColumn<double>("font");
        // Medium with one digit is 16 by 16 with font 8; two digits widen it to 18 and drop the
        // font to 7.2. Small is 12 by 12 at 6.4, and unknown size text gets the Medium numbers.
        QTest::newRow("medium, 9") << "Medium" << qint64(9) << QSizeF(16, 16) << 8.0;
        QTest::newRow("medium, 10") << "Medium" << qint64(10) << QSizeF(18, 16) << 7.2;
        QTest::newRow("large, 12") << "Large" << qint64(12) << QSizeF(22, 20) << 8.0;
        QTest::newRow("small, 3") << "Small" << qint64(3) << QSizeF(12, 12) << 6.4;
        QTest::newRow("unknown size") << "Huge" << qint64(3) << QSizeF(16, 16) << 8.0;
    }

    void badgeDimensions()
    {
        QFETCH(QString, size);
        QFETCH(qint64, count);
        QFETCH(QSizeF, frame);
        QFETCH(double, font);
        NotificationBadge badge;
        badge.size = size;
        badge.count = count;
        QVERIFY(qFuzzyCompare(badge.frameSize().width(), frame.width()));
        QVERIFY(qFuzzyCompare(badge.frameSize().height(), frame.height()));
        QVERIFY(qFuzzyCompare(badge.fontSize(), font));
    }

    void badgeCorner_data()
    {
        QTest::addColumn<QString>("corner");
        QTest::addColumn<QPointF>("offset");
        // A third of the icon size 40; unknown corner text gets the bottom-left offset.
        const double t = 40.0 / 3;
        QTest::newRow("top right") << "Top Right" << QPointF(t, -t);
        QTest::newRow("bottom left") << "Bottom Left" << QPointF(-t, t);
        QTest::newRow("unknown") << "middle" << QPointF(-t, t);
    }

    void badgeCorner()
    {
        QFETCH(QString, corner);
        QFETCH(QPointF, offset);
        QCOMPARE(NotificationBadge::offset(corner, 40), offset);
    }

    // The badge is read when the icon comes on screen and every 10 s while it stays.
    void badgeRefresh_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<std::optional<qint64>>("count");
        QTest::addColumn<int>("reads");
        QTest::addColumn<bool>("shown");
        using N = std::optional<qint64>;
        // A read at show and one every 10 s make 3 reads by 20 s, at 0, 10 and 20. A count of 0, a
        // negative count or no count is read as often but not shown, and an empty path is never
        // read.
        QTest::newRow("count") << "/apps/Mail.desktop" << N(3) << 3 << true;
        QTest::newRow("no badge") << "/apps/Mail.desktop" << N(0) << 3 << false;
        QTest::newRow("negative") << "/apps/Mail.desktop" << N(-1) << 3 << false;
        QTest::newRow("absent") << "/apps/Mail.desktop" << N() << 3 << false;
        QTest::newRow("no path") << "" << N(3) << 0 << false;
    }

    void badgeRefresh()
    {
        QFETCH(QString, path);
        QFETCH(std::optional<qint64>, count);
        QFETCH(int, reads);
        QFETCH(bool, shown);

        DockViewFixture fixture;
        // Only rows with a count put one in the fixture's badge table.
        if (count)
            fixture.badges.insert(path, *count);
        AppIconView icon(fixture.services(true));
        icon.setFilePath(path);
        icon.show();
        QCOMPARE(icon.showsBadge(), shown);
        // Advances the fixture scheduler's clock instead of waiting in real time.
        fixture.scheduler.advance(20s);
        QCOMPARE(fixture.badgeReads, reads);
        // Hiding stops further reads: 60 s later the count is unchanged.
        icon.hide();
        fixture.scheduler.advance(60s);
        QCOMPARE(fixture.badgeReads, reads);
    }

    // The row keeps an icon across rebuilds; a new path must not keep the old count.
    void badgeFollowsANewPath_data()
    {
        QTest::addColumn<QString>("newPath");
        QTest::addColumn<qint64>("count");
        QTest::newRow("no badge there") << "/apps/Notes.desktop" << qint64(0);
        QTest::newRow("its own badge") << "/apps/Chat.desktop" << qint64(7);
        QTest::newRow("no path") << "" << qint64(0);
    }

    void badgeFollowsANewPath()
    {
        QFETCH(QString, newPath);
        QFETCH(qint64, count);
        DockViewFixture fixture;
        fixture.badges.insert(QStringLiteral("/apps/Mail.desktop"), 3);
        fixture.badges.insert(QStringLiteral("/apps/Chat.desktop"), 7);
        AppIconView icon(fixture.services(true));
        icon.setFilePath(QStringLiteral("/apps/Mail.desktop"));
        icon.show();
        QCOMPARE(icon.badgeCount(), qint64(3));
        // Changing the path of a shown icon reads again at once, so a path with no badge, or an
        // empty one, drops to 0.
        icon.setFilePath(newPath);
        QCOMPARE(icon.badgeCount(), count);
        QCOMPARE(icon.showsBadge(), count > 0);
    }

    // Where no Dock process can answer, a bundle that exists always reads as
    // no count, quietly: it is read once when shown. A missing one is read
    // every 10 s and reported once, and wherever a Dock may answer every read counts.
    void badgeReadsRestWhileTheirAnswerCannotChange_data()
    {
        QTest::addColumn<bool>("dockCanRun");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("reads");
        QTest::addColumn<bool>("reported");
        // Over 30 s, reads at 0, 10, 20 and 30 make 4; with no Dock and the bundle present the
        // reads stop after the first.
        QTest::newRow("no Dock, bundle there") << false << true << 1 << false;
        QTest::newRow("no Dock, bundle missing") << false << false << 4 << true;
        QTest::newRow("a Dock may answer") << true << true << 4 << false;
    }

    void badgeReadsRestWhileTheirAnswerCannotChange()
    {
        QFETCH(bool, dockCanRun);
        QFETCH(bool, exists);
        QFETCH(int, reads);
        QFETCH(bool, reported);
        BadgeReads badges;
        const QString path = badges.bundle(exists);
        CapturedOutput output;
        badges.showIcon(dockCanRun, path);
        badges.fixture.scheduler.advance(30s);
        QCOMPARE(badges.fixture.badgeReads, reads);
        QCOMPARE(output.lines(), reported ? QStringList{notFound(path)} : QStringList());
        badges.icon->hide();
        badges.fixture.scheduler.advance(60s);
        QCOMPARE(badges.fixture.badgeReads, reads);
    }

    void aBundleRemovedWhileShownIsReportedOnceUntilItIsBack()
    {
        BadgeReads badges;
        const QString path = badges.bundle(true);
        CapturedOutput output;
        badges.showIcon(false, path);
        badges.fixture.scheduler.advance(20s);
        QCOMPARE(output.lines(), QStringList());

        QVERIFY(QFile::remove(path));
        // The removal is reported without advancing the scheduler, so QTRY_COMPARE spins the event
        // loop until the line appears.
        QTRY_COMPARE(output.lines(), QStringList { notFound(path) });
        badges.fixture.scheduler.advance(10s);
        // A further 10 s of reads does not repeat the report.
        QCOMPARE(output.lines(), QStringList { notFound(path) });

        badges.bundle(true);
        badges.fixture.scheduler.advance(60s);
        // With the bundle back nothing more is printed and no read stays scheduled.
        QCOMPARE(output.lines(), QStringList { notFound(path) });
        QCOMPARE(badges.fixture.scheduler.pendingCount(), 0);
    }

    void badgeHonoursTheSetting()
    {
        DockViewFixture fixture;
        fixture.badges.insert(QStringLiteral("/apps/Mail.desktop"), 4);
        AppIconView icon(fixture.services());
        icon.setFilePath(QStringLiteral("/apps/Mail.desktop"));
        // Starts the reads without showing the icon, and the count is there at once.
        icon.startBadgeRefresh();
        QVERIFY(icon.showsBadge());
        fixture.defaults.setValue(Keys::customDockShowNotifications.key(), false);
        // The setting hides the badge but keeps the count of 4.
        QVERIFY(!icon.showsBadge());
        QCOMPARE(icon.badgeCount(), qint64(4));
    }
};

VANTREL_TEST(AppIconViewTest)
#include "AppIconViewTest.moc"

/*
 * Table-driven checks of computeDockLayout, which turns a DockLayoutInput, the display rectangles
 * and the main display into one dock frame per display and a reserved thickness. Inputs start from
 * example(), five applications with every other field at its default, and a lambda changes what a
 * row needs; at() sets only the position from stored text. The frames test compares both results
 * exactly. A second table feeds extreme stored values and requires a finite frame within the
 * laptop display, and two single tests cover the date-without-time switch and reading
 * DockLayoutInput from settings.
 */
#include "dock/geometry/DockLayout.h"
#include "items/SettingsKeys.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"

#include <QTest>

#include <cmath>
#include <functional>

// Needed so QTest can hold DockLayoutInput in a data column.
Q_DECLARE_METATYPE(DockLayoutInput)

namespace {

const QRectF laptop(0, 0, 1440, 900);
// The external display starts where the laptop ends, at x 1440, and is wider and taller.
const QRectF external(1440, 0, 1920, 1080);

// The worked example: five applications, trash, digital clock with date.
DockLayoutInput example(const std::function<void(DockLayoutInput &)> &change = {})
{
    DockLayoutInput in;
    // Only the item list is set; every other field keeps its DockLayoutInput default.
    in.items = QList<DockItemKind>(5, DockItemKind::Application);
    if (change)
        change(in);
    return in;
}

DockLayoutInput at(const QString &position)
{
    // Unrecognised text, including an empty string and a lower-case "top left", gives the same
    // frame as the worked example, as the rows below check.
    return example([&](DockLayoutInput &in) { in.position = DockPosition::fromStoredText(position); });
}

} // namespace

class DockLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void frames_data()
    {
        QTest::addColumn<DockLayoutInput>("input");
        QTest::addColumn<QList<QRectF>>("displays");
        QTest::addColumn<QRectF>("mainDisplay");
        QTest::addColumn<QList<QRectF>>("frames");
        QTest::addColumn<double>("thickness");

        const QList<QRectF> one{laptop};
        // Frame y grows upward: a bottom dock sits 25 above the display's lower edge, and a top
        // dock at 790 ends at 790 + 85 = 875, 25 below the top of 900. The 620 centres at (1440 -
        // 620) / 2 = 410.
        QTest::newRow("worked example") << example() << one << laptop << QList<QRectF>{{410, 25, 620, 65}} << 115.0;
        QTest::newRow("top left") << at("Top Left") << one << laptop << QList<QRectF>{{25, 790, 620, 85}} << 115.0;
        QTest::newRow("top center") << at("Top Center") << one << laptop << QList<QRectF>{{410, 790, 620, 85}} << 115.0;
        QTest::newRow("top right") << at("Top Right") << one << laptop << QList<QRectF>{{795, 790, 620, 85}} << 115.0;
        QTest::newRow("bottom left") << at("Bottom Left") << one << laptop << QList<QRectF>{{25, 25, 620, 65}} << 115.0;
        QTest::newRow("bottom right") << at("Bottom Right") << one << laptop << QList<QRectF>{{795, 25, 620, 65}}
                                      << 115.0;
        // Vertical docks take no 1.07 factor: length 579.
        QTest::newRow("left") << at("Left") << one << laptop << QList<QRectF>{{25, 160.5, 90, 579}} << 115.0;
        // The left column centres its 579 at (900 - 579) / 2 = 160.5; turning the indicator off
        // widens the frame from 90 to 93 and lowers the thickness from 115 to 113.
        QTest::newRow("left without indicator")
            << example([](DockLayoutInput &in) {
                   in.position = DockPosition(DockPosition::Place::Left);
                   in.openAppsIndicator = false;
               })
            << one << laptop << QList<QRectF>{{25, 160.5, 93, 579}} << 113.0;
        QTest::newRow("right reaches past the offset")
            << at("Right") << one << laptop << QList<QRectF>{{1350, 160.5, 85, 579}} << 115.0;
        // An empty position gives the bottom-center frame but a thickness of 650 instead of 115.
        QTest::newRow("unknown position is bottom center, thickness from width")
            << at("") << one << laptop << QList<QRectF>{{410, 25, 620, 65}} << 650.0;
        QTest::newRow("position is case-sensitive")
            << at("top left") << one << laptop << QList<QRectF>{{410, 25, 620, 65}} << 115.0;

        // [app, spacer, app, spacer]: icons 120, gaps 50.
        QTest::newRow("spacers") << example([](DockLayoutInput &in) { in.items = {DockItemKind::Application, DockItemKind::Spacer, DockItemKind::Application, DockItemKind::Spacer}; })
                                 << one << laptop << QList<QRectF>{{469, 25, 502, 65}} << 115.0;
        // One folder adds 43, centred at (1440 - 663) / 2 = 388.5; three add 171.
        QTest::newRow("one folder adds one icon")
            << example([](DockLayoutInput &in) { in.items.append(DockItemKind::Folder); }) << one << laptop
            << QList<QRectF>{{388.5, 25, 663, 65}} << 115.0;
        QTest::newRow("three folders add the gaps between them")
            << example([](DockLayoutInput &in) { in.items += QList<DockItemKind>(3, DockItemKind::Folder); }) << one << laptop
            << QList<QRectF>{{324.5, 25, 791, 65}} << 115.0;
        QTest::newRow("file shelf") << example([](DockLayoutInput &in) { in.temporaryFilesCount = 2; }) << one
                                    << laptop << QList<QRectF>{{337, 25, 766, 65}} << 115.0;
        QTest::newRow("analog clock has no date")
            << example([](DockLayoutInput &in) { in.clockStyle = QStringLiteral("analog"); }) << one << laptop
            << QList<QRectF>{{456.5, 25, 527, 65}} << 115.0;
        QTest::newRow("divider between pinned and open apps")
            << example([](DockLayoutInput &in) {
                   in.separatePersistentAndOpenAppsWithDivider = true;
                   in.pinnedCount = 2;
               })
            << one << laptop << QList<QRectF>{{407.5, 25, 625, 65}} << 115.0;
        QTest::newRow("no divider when every item is pinned")
            << example([](DockLayoutInput &in) {
                   in.separatePersistentAndOpenAppsWithDivider = true;
                   in.pinnedCount = 5;
               })
            << one << laptop << QList<QRectF>{{410, 25, 620, 65}} << 115.0;
        // Doubling the width multiplier doubles the length from 620 to 1240, centred at 100. The
        // reserved-space multiplier only doubles the thickness from 115 to 230 and leaves the
        // frame alone.
        QTest::newRow("width multiplier") << example([](DockLayoutInput &in) { in.widthMultiplier = 2.0; }) << one
                                          << laptop << QList<QRectF>{{100, 25, 1240, 65}} << 115.0;
        QTest::newRow("reserved space multiplier")
            << example([](DockLayoutInput &in) { in.reservedSpaceMultiplier = 2.0; }) << one << laptop
            << QList<QRectF>{{410, 25, 620, 65}} << 230.0;
        // With no items the frame is 320 long, centred at (1440 - 320) / 2 = 560.
        QTest::newRow("empty dock") << DockLayoutInput{} << one << laptop << QList<QRectF>{{560, 25, 320, 65}}
                                    << 115.0;
        // A minimum content length above the counted length takes over. 700.4 gives a 750 frame at
        // (1440 - 750) / 2 = 345, and in a column 650 gives a 650 frame at (900 - 650) / 2 = 125.
        QTest::newRow("content longer than the formula widens the window")
            << example([](DockLayoutInput &in) { in.minimumLength = 700.4; }) << one << laptop
            << QList<QRectF>{{345, 25, 750, 65}} << 115.0;
        QTest::newRow("content longer than a column's count lengthens it") << example([](DockLayoutInput &in) {
            in.position = DockPosition(DockPosition::Place::Left);
            in.minimumLength = 650;
        }) << one << laptop << QList<QRectF> { { 25, 125, 90, 650 } } << 115.0;
        // 459 points counted; the view's 463.5 fit in the 492 the end room gives.
        QTest::newRow("three pinned items alone keep the formula") << example([](DockLayoutInput &in) {
            in.items = QList<DockItemKind>(3, DockItemKind::Application);
            in.pinnedCount = 3;
            in.minimumLength = 463.5;
        }) << one << laptop << QList<QRectF> { { 474, 25, 492, 65 } }
                                                                   << 115.0;
        // A minimum below the counted length changes nothing.
        QTest::newRow("shorter content keeps the formula")
            << example([](DockLayoutInput &in) { in.minimumLength = 300; }) << one << laptop
            << QList<QRectF>{{410, 25, 620, 65}} << 115.0;

        // Full width takes the main display's whole width from x 0; at the left it takes the full
        // 900 of height instead.
        QTest::newRow("full width") << example([](DockLayoutInput &in) { in.fullWidth = true; }) << one << laptop
                                    << QList<QRectF>{{0, 25, 1440, 65}} << 115.0;
        QTest::newRow("full height at the left")
            << example([](DockLayoutInput &in) {
                   in.fullWidth = true;
                   in.position = DockPosition(DockPosition::Place::Left);
               })
            << one << laptop << QList<QRectF>{{25, 0, 90, 900}} << 115.0;

        const QList<QRectF> two{laptop, external};
        // The external display gets its own frame, centred in its own width: 1440 + (1920 - 620) /
        // 2 = 2090.
        QTest::newRow("two displays") << example() << two << laptop
                                      << QList<QRectF>{{410, 25, 620, 65}, {2090, 25, 620, 65}} << 115.0;
        // Full width uses the main display's 1440 everywhere, centred on the external display at
        // 1440 + (1920 - 1440) / 2 = 1680.
        QTest::newRow("full width follows the main display on every display")
            << example([](DockLayoutInput &in) { in.fullWidth = true; }) << two << laptop
            << QList<QRectF>{{0, 25, 1440, 65}, {1680, 25, 1440, 65}} << 115.0;
        // With the 1920 external display as main, the laptop's frame is capped at its own 1440
        // while the external one takes 1920.
        QTest::newRow("full width never exceeds a smaller display")
            << example([](DockLayoutInput &in) { in.fullWidth = true; }) << two << external
            << QList<QRectF>{{0, 25, 1440, 65}, {1440, 25, 1920, 65}} << 115.0;
        // An empty main display gives full width a length of 0, placed at the laptop's centre,
        // 720.
        QTest::newRow("no main display gives full width nothing")
            << example([](DockLayoutInput &in) { in.fullWidth = true; }) << one << QRectF()
            << QList<QRectF>{{720, 25, 0, 65}} << 115.0;
    }

    void frames()
    {
        QFETCH(DockLayoutInput, input);
        QFETCH(QList<QRectF>, displays);
        QFETCH(QRectF, mainDisplay);
        QFETCH(QList<QRectF>, frames);
        QFETCH(double, thickness);

        const DockLayout layout = computeDockLayout(input, displays, mainDisplay);
        QCOMPARE(layout.frames, frames);
        QCOMPARE(layout.dockThickness, thickness);
    }

    void storedValuesNeverGiveAnUnusableFrame_data()
    {
        QTest::addColumn<DockLayoutInput>("input");
        // Each row pushes one stored value to an extreme; the test needs the frame to stay finite
        // and within the display.
        QTest::newRow("huge icons") << example([](DockLayoutInput &in) { in.iconSize = 1e300; });
        QTest::newRow("negative icons") << example([](DockLayoutInput &in) { in.iconSize = -1000; });
        QTest::newRow("huge offset") << example([](DockLayoutInput &in) { in.offset = 1e300; });
        QTest::newRow("huge negative offset at the right") << example([](DockLayoutInput &in) {
            in.offset = -1e308;
            in.position = DockPosition(DockPosition::Place::Right);
        });
        QTest::newRow("overflowing multiplier") << example([](DockLayoutInput &in) {
            in.widthMultiplier = 1e308;
            in.reservedSpaceMultiplier = 1e308;
        });
        QTest::newRow("infinite content") << example([](DockLayoutInput &in) {
            in.minimumLength = std::numeric_limits<double>::infinity();
        });
        QTest::newRow("countless shelf files")
            << example([](DockLayoutInput &in) { in.temporaryFilesCount = std::numeric_limits<qint64>::max(); });
    }

    void storedValuesNeverGiveAnUnusableFrame()
    {
        QFETCH(DockLayoutInput, input);
        const DockLayout layout = computeDockLayout(input, {laptop}, laptop);
        // value(0) yields a default rectangle when no frame is produced, so an empty list is
        // checked as a zero rectangle at the origin.
        const QRectF frame = layout.frames.value(0);
        for (double value : {frame.x(), frame.y(), frame.width(), frame.height(), layout.dockThickness})
            QVERIFY2(std::isfinite(value), qPrintable(QString::number(value)));
        QVERIFY(frame.width() >= 0 && frame.width() <= laptop.width());
        QVERIFY(frame.height() >= 0 && frame.height() <= laptop.height());
        // A frame may end exactly at the display's near edge, but no further out.
        QVERIFY(frame.x() >= laptop.x() - frame.width() && frame.x() <= laptop.right());
        QVERIFY(frame.y() >= laptop.y() - frame.height() && frame.y() <= laptop.bottom());
    }

    void dateWithoutTimeIsSwitchedOffButStillCounted()
    {
        const DockLayout layout = computeDockLayout(example([](DockLayoutInput &in) { in.showTime = false; }),
                                                    {laptop}, laptop);
        // Turning the time off while the date stays on asks the caller to clear the date setting,
        // yet the date's 69 still counts in the length.
        QVERIFY(layout.clearShowDate);
        // 280 + 36 + trash 56 + date 69 = 441, × 1.07 → 472.
        QCOMPARE(layout.frames.value(0).width(), 472.0);
        // The plain example keeps both on, so no clear is asked.
        QVERIFY(!computeDockLayout(example(), {laptop}, laptop).clearShowDate);
    }

    void readsTheSettings()
    {
        // Settings written through this object go to a temporary store, which fromSettings then
        // reads back.
        TemporaryDefaults defaults;
        Setting<QString>(Keys::customDockPosition, defaults).setValue(QStringLiteral("Left"));
        Setting<double>(Keys::customDockIconSize, defaults).setValue(64.0);
        Setting<qint64>(Keys::customDockTemporaryFilesCount, defaults).setValue(3);
        const DockLayoutInput in = DockLayoutInput::fromSettings(defaults);
        QCOMPARE(in.position, DockPosition(DockPosition::Place::Left));
        QCOMPARE(in.iconSize, 64.0);
        QCOMPARE(in.temporaryFilesCount, 3);
        // The offset was never written, so this is the value fromSettings falls back to.
        QCOMPARE(in.offset, 25.0);
    }
};

VANTREL_TEST(DockLayoutTest)
#include "DockLayoutTest.moc"

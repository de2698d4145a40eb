/*
 * Tests DockClock against temporary settings and a fake scheduler. They cover which view it shows
 * for the style and show-time keys, and how its label colour, font and text follow the label keys.
 * They also check that the clock ticks only while shown, its width on a side dock, and when a new
 * alignment takes effect. ClockFixture wires both fakes into DockViewServices. Each test builds a
 * clock from it, then drives the clock by setting keys and advancing the scheduler.
 */
#include "dock/AnalogClockView.h"
#include "dock/DockClock.h"
#include "dock/DockViewServices.h"
#include "dock/DockTime.h"
#include "support/FakeScheduler.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"

#include <QFontMetricsF>
#include <QTest>

#include <cmath>

using namespace std::chrono_literals;

namespace {

// Settings and fake time for one clock.
struct ClockFixture {
    // The settings the clock reads; the tests expect keys changed through set() after construction
    // to reach a live clock.
    TemporaryDefaults defaults;
    // Fake time: advance() moves it forward, and pendingCount() shows what is still scheduled.
    FakeScheduler scheduler;

    DockViewServices services()
    {
        DockViewServices services;
        services.defaults = &defaults;
        services.scheduler = &scheduler;
        // Turned off for every clock built from this fixture.
        services.animated = false;
        return services;
    }

    // Takes Latin-1 key literals and stores them under QString keys.
    void set(const char *key, const QVariant &value) { defaults.setValue(QString::fromLatin1(key), value); }
};

} // namespace

class DockClockTest : public QObject {
    Q_OBJECT
private slots:
    void clockContentFollowsItsSettings()
    {
        ClockFixture f;
        DockClock clock(f.services());
        QVERIFY(clock.showsDigitalLabel());
        QVERIFY(!clock.analogClock());

        f.set("CustomDockClockStyle", QStringLiteral("analog"));
        QVERIFY(clock.analogClock());
        // With the analog style and default settings, the view is 50 by 50 and the clock's size
        // hint matches it.
        QCOMPARE(clock.analogClock()->size(), QSize(50, 50));
        QCOMPARE(clock.sizeHint(), QSize(50, 50));

        f.set("CustomDockShowTime", false);
        // Turning time off removes the analogue view, and the clock then asks for no space.
        QVERIFY(!clock.analogClock());
        QCOMPARE(clock.sizeHint(), QSize(0, 0));
    }

    void clockLabelStyle()
    {
        ClockFixture f;
        f.set("CustomDockTimeColor", QStringLiteral("red"));
        f.set("CustomDockTimeIsUppercase", true);
        f.set("CustomDockTimeFontWeight", QStringLiteral("Thin"));
        f.set("CustomDockIconSize", 50.0);
        f.set("CustomDockTimeFontSizeAdjustment", 2.0);
        DockClock clock(f.services());
        // The test expects the colour name "red" to leave the label white and "Thin" to give
        // normal weight, while the hex colour set below is taken.
        QCOMPARE(clock.labelColor(), QColor(Qt::white));
        QCOMPARE(clock.labelFont().pixelSize(), 22);
        QCOMPARE(int(clock.labelFont().weight()), int(QFont::Normal));
        // The uppercase key applies to the whole displayed text.
        QCOMPARE(clock.displayedText(), clock.currentDateTime().toUpper());

        f.set("CustomDockTimeColor", QStringLiteral("#00FF00"));
        QCOMPARE(clock.labelColor(), QColor(Qt::green));
    }

    void clockTicksOnlyWhileShown()
    {
        ClockFixture f;
        DockViewServices services = f.services();
        DockClock clock(services);
        // Local time is the zone the clock's text is compared in.
        const QDateTime start = f.scheduler.now().toLocalTime();
        const auto text = [](const QDateTime &time, bool date) {
            return DockTime::formattedDockTime(time, QLocale(), date, false, false);
        };
        // Before show(), the text stays at construction time even after two seconds, and it has no
        // date.
        QCOMPARE(clock.currentDateTime(), text(start, false));
        f.scheduler.advance(2s);
        QCOMPARE(clock.currentDateTime(), text(start, false));

        clock.show();
        f.scheduler.advance(1s);
        // Once shown, a one-second advance refreshes the text, which now includes the date.
        QCOMPARE(clock.currentDateTime(), text(f.scheduler.now().toLocalTime(), true));
        clock.hide();
        // Hiding must leave no scheduled work behind.
        QCOMPARE(f.scheduler.pendingCount(), 0);
    }

    void sideDockClockIsANarrowColumn_data()
    {
        QTest::addColumn<double>("iconSize");
        QTest::addColumn<int>("width");
        // On a right-hand dock the width grows with icon size, to 90 at 40, and stays at 90 for
        // 64.
        QTest::newRow("small icons") << 30.0 << 70;
        QTest::newRow("default icons") << 40.0 << 90;
        QTest::newRow("large icons") << 64.0 << 90;
    }

    void sideDockClockIsANarrowColumn()
    {
        QFETCH(double, iconSize);
        QFETCH(int, width);
        ClockFixture f;
        f.set("CustomDockPosition", QStringLiteral("Right"));
        f.set("CustomDockIconSize", iconSize);
        DockClock clock(f.services());
        clock.show();
        f.scheduler.advance(1s);
        QCOMPARE(clock.sizeHint().width(), width);
        const QFontMetricsF metrics(clock.labelFont());
        // The height is bounded by three line spacings of the label font, rounded up.
        QVERIFY(clock.sizeHint().height() <= std::ceil(3 * metrics.lineSpacing()));
    }

    void clockAlignmentAppliesWhenShown()
    {
        ClockFixture f;
        f.set("CustomDockTimeAlignment", QStringLiteral("Start"));
        DockClock clock(f.services());
        // Before show(), the stored alignment is not applied, and centre is used.
        QCOMPARE(clock.properTimeAlignment(), Qt::AlignHCenter);
        clock.show();
        QCOMPARE(clock.properTimeAlignment(), Qt::AlignLeft);
        f.set("CustomDockTimeAlignment", QStringLiteral("End"));
        // A change made while shown waits for the next show().
        QCOMPARE(clock.properTimeAlignment(), Qt::AlignLeft);
        clock.hide();
        clock.show();
        QCOMPARE(clock.properTimeAlignment(), Qt::AlignRight);
    }
};

VANTREL_TEST(DockClockTest)
#include "DockClockTest.moc"

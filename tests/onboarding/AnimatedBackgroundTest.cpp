#include "onboarding/AnimatedBackground.h"
#include "OnboardingFixture.h"
#include "support/TestRegistry.h"

#include <QTest>

#include <algorithm>

using namespace std::chrono;

Q_DECLARE_METATYPE(AnimatedBackground::Drift)

class AnimatedBackgroundTest : public QObject {
    Q_OBJECT
private slots:
    // Lower right at 0.8 to upper left at 1.2 in 5 s, eased in and out, then
    // back, for ever.
    void driftOverTime_data()
    {
        using Drift = AnimatedBackground::Drift;
        QTest::addColumn<double>("seconds");
        QTest::addColumn<Drift>("expected");
        QTest::newRow("start") << 0.0 << Drift { QPointF(150, 200), 0.8 };
        QTest::newRow("eased start") << 1.0 << Drift { QPointF(126, 168), 0.832 };
        QTest::newRow("half a pass") << 2.5 << Drift { QPointF(0, 0), 1.0 };
        QTest::newRow("end of the first pass") << 5.0 << Drift { QPointF(-150, -200), 1.2 };
        QTest::newRow("coming back") << 6.0 << Drift { QPointF(-126, -168), 1.168 };
        QTest::newRow("back at the start") << 10.0 << Drift { QPointF(150, 200), 0.8 };
        QTest::newRow("third pass after 12 s") << 12.0 << Drift { QPointF(54, 72), 0.928 };
    }

    void driftOverTime()
    {
        QFETCH(double, seconds);
        QFETCH(AnimatedBackground::Drift, expected);
        const AnimatedBackground::Drift drift = AnimatedBackground::drift(seconds);
        QVERIFY2(qAbs(drift.offset.x() - expected.offset.x()) < 1e-9, qPrintable(QString::number(drift.offset.x())));
        QVERIFY2(qAbs(drift.offset.y() - expected.offset.y()) < 1e-9, qPrintable(QString::number(drift.offset.y())));
        QVERIFY2(qAbs(drift.scale - expected.scale) < 1e-9, qPrintable(QString::number(drift.scale)));
    }

    // Hidden, the glow stands still and nothing ticks; shown again it goes on
    // from where it stood.
    void driftPausesWhileHidden()
    {
        OnboardingFixture f;
        AnimatedBackground background(f.scheduler, nullptr);
        background.resize(900, 650);
        f.scheduler.advance(3s);
        QCOMPARE(background.driftSeconds(), 0.0);

        background.show();
        f.scheduler.advance(2s);
        background.hide();
        QCOMPARE(f.scheduler.pendingCount(), 0);
        f.scheduler.advance(10s);
        background.show();
        f.scheduler.advance(1500ms);
        QCOMPARE(background.driftSeconds(), 3.5);
        QCOMPARE(f.scheduler.pendingCount(), 1);
    }

    // A frame comes once the glow has moved as far as it moves in 100 ms at
    // its fastest: 10 a second mid-pass, few where it slows to turn.
    void framesFollowTheGlowsSpeed()
    {
        OnboardingFixture f;
        AnimatedBackground background(f.scheduler, nullptr);
        background.resize(900, 650);
        background.show();
        const QDateTime start = f.scheduler.now();
        QList<qint64> gaps;
        while (f.scheduler.now() < start.addSecs(5)) {
            const qint64 gap = f.scheduler.now().msecsTo(*f.scheduler.nextDue());
            gaps.append(gap);
            f.scheduler.advance(milliseconds(gap));
        }
        QCOMPARE(*std::min_element(gaps.cbegin(), gaps.cend()), 100);
        QVERIFY2(gaps.first() >= 200, qPrintable(QString::number(gaps.first())));
        QVERIFY2(gaps.size() <= 30, qPrintable(QString::number(gaps.size())));
    }

    // Any part of the backdrop, painted into a picture of any format, is as
    // it is in the whole picture.
    void partsPaintedAsInTheWhole_data()
    {
        QTest::addColumn<QImage::Format>("format");
        QTest::addColumn<QPoint>("offset");
        QTest::newRow("32-bit pixels") << QImage::Format_RGB32 << QPoint(0, 0);
        QTest::newRow("premultiplied, moved") << QImage::Format_ARGB32_Premultiplied << QPoint(13, 7);
        QTest::newRow("24-bit pixels, moved") << QImage::Format_RGB888 << QPoint(13, 7);
    }

    void partsPaintedAsInTheWhole()
    {
        QFETCH(QImage::Format, format);
        QFETCH(QPoint, offset);
        OnboardingFixture f;
        AnimatedBackground background(f.scheduler, nullptr);
        background.resize(301, 203);
        background.show();
        QImage whole(background.size(), QImage::Format_RGB32);
        background.render(&whole);
        QImage parts(background.size() + QSize(offset.x(), offset.y()), format);
        parts.fill(Qt::black);
        const QRegion region = QRegion(10, 20, 50, 70) + QRegion(100, 150, 201, 53);
        background.render(&parts, offset, region);
        parts = parts.convertToFormat(QImage::Format_RGB32);
        // The region's bounding rectangle is put at the offset.
        const QPoint moved = offset - region.boundingRect().topLeft();
        for (const QRect &part : region)
            QCOMPARE(parts.copy(part.translated(moved)), whole.copy(part));
        QCOMPARE(QColor(parts.pixel(QPoint(80, 100) + moved)), QColor(Qt::black));
    }

    // A minimised window shows no frames: the drift rests until it is back.
    void driftPausesWhileMinimised()
    {
        OnboardingFixture f;
        QWidget window;
        window.resize(900, 650);
        AnimatedBackground background(f.scheduler, nullptr, &window);
        background.resize(window.size());
        window.show();
        f.scheduler.advance(1s);
        window.showMinimized();
        QCOMPARE(f.scheduler.pendingCount(), 0);
        f.scheduler.advance(10s);
        window.showNormal();
        QCOMPARE(background.driftSeconds(), 1.0);
        QCOMPARE(f.scheduler.pendingCount(), 1);
    }
};

VANTREL_TEST(AnimatedBackgroundTest)
#include "AnimatedBackgroundTest.moc"

/*
 * Tests the shake that answers a refused input. Shake maps an animated value to a horizontal
 * offset. RejectedAttempts counts refusals, beeps, and drives a ShakeEffect on its views.
 * FakeScheduler and FakeBeep stand in for time and sound, so advance() steps each refusal's expiry
 * and beep.count records the beeps. Each test finds the shake's QVariantAnimation as a child of
 * the effect and jumps it to chosen times with setCurrentTime instead of waiting.
 */
#include "kit/controls/RejectedAttempts.h"
#include "kit/controls/ShakeEffect.h"
#include "kit/style/Shake.h"
#include "support/FakeBeep.h"
#include "support/FakeScheduler.h"
#include "support/TestRegistry.h"

#include <QLineEdit>
#include <QTest>
#include <QVariantAnimation>

#include <cmath>

using namespace std::chrono_literals;

class ShakeTest : public QObject {
    Q_OBJECT
private slots:
    // Within each whole step of the value the offset swings right, through the centre, left,
    // through the centre, and right again: +10 at 1/6, 0 at 1/3, −10 at 1/2, 0 at 2/3, +10 at 5/6.
    // It is at rest on whole numbers. After an odd whole part the first swing goes left, so 1 +
    // 1/6 gives −10.
    void offsets_data()
    {
        QTest::addColumn<qreal>("animatableData");
        QTest::addColumn<qreal>("x");
        QTest::newRow("at rest") << 0.0 << 0.0;
        QTest::newRow("one sixth: right") << 1.0 / 6 << 10.0;
        QTest::newRow("one third: centre") << 1.0 / 3 << 0.0;
        QTest::newRow("half: left") << 0.5 << -10.0;
        QTest::newRow("two thirds: centre") << 2.0 / 3 << 0.0;
        QTest::newRow("five sixths: right") << 5.0 / 6 << 10.0;
        QTest::newRow("whole number: at rest") << 1.0 << 0.0;
        QTest::newRow("from an odd count the first swing is left") << 1.0 + 1.0 / 6 << -10.0;
        QTest::newRow("large count still at rest") << 1000.0 << 0.0;
    }

    void offsets()
    {
        QFETCH(qreal, animatableData);
        QFETCH(qreal, x);
        // The transform must be a pure horizontal translation, with no scale, shear or vertical
        // move.
        const QTransform transform = Shake{10, 3, animatableData}.effectValue(QSizeF(320, 120));
        // dx is compared within 1e-9, because fractions such as 1/6 are not exact in floating
        // point.
        QVERIFY2(qAbs(transform.dx() - x) < 1e-9, qPrintable(QString::number(transform.dx())));
        QCOMPARE(transform.dy(), 0.0);
        QCOMPARE(transform.m11(), 1.0);
        QCOMPARE(transform.m22(), 1.0);
        QCOMPARE(transform.m12(), 0.0);
        QCOMPARE(transform.m21(), 0.0);
    }

    // Two refusals 1.5 s apart: each shakes and beeps at once, and each is
    // taken back 2.0 s after it came, without moving the view.
    void refusalsCountUpAndRunOut()
    {
        FakeScheduler scheduler;
        FakeBeep beep;
        QLineEdit field;
        RejectedAttempts attempts(&field, scheduler, beep);
        // The effect on the field is the same one the counter exposes.
        QCOMPARE(field.graphicsEffect(), attempts.effect());
        auto *shake = attempts.effect()->findChild<QVariantAnimation *>();
        QList<int> counts;
        connect(&attempts, &RejectedAttempts::countChanged, this, [&](int count) { counts << count; });

        attempts.reject();
        QCOMPARE(beep.count, 1);
        QCOMPARE(shake->state(), QAbstractAnimation::Running);
        // The animation's end value equals the refusal count: 1.0 now, then 2.0 after the second
        // refusal.
        QCOMPARE(shake->endValue().toReal(), 1.0);
        // Jumps the first swing to its end before time moves on.
        shake->setCurrentTime(shake->duration());

        scheduler.advance(1500ms);
        attempts.reject();
        QCOMPARE(beep.count, 2);
        QCOMPARE(shake->endValue().toReal(), 2.0);
        shake->setCurrentTime(shake->duration());

        // At 2000 ms the first refusal, made at 0, runs out. The count and the effect's value drop
        // to 1 and the animation is stopped, not replayed.
        scheduler.advance(500ms);
        QCOMPARE(attempts.count(), 1);
        QCOMPARE(attempts.effect()->value(), 1.0);
        QCOMPARE(shake->state(), QAbstractAnimation::Stopped);
        // The second refusal, made at 1500 ms, runs out at 3500 ms: 1 ms short of that it still
        // counts, and at exactly 3500 ms it is gone.
        scheduler.advance(1499ms);
        QCOMPARE(attempts.count(), 1);
        scheduler.advance(1ms);
        QCOMPARE(attempts.count(), 0);
        QCOMPARE(attempts.effect()->value(), 0.0);
        // countChanged fires on every rise and fall. Expiries make no sound, so the beep count
        // stays at the two refusals.
        QCOMPARE(counts, QList<int>({1, 2, 1, 0}));
        QCOMPARE(beep.count, 2);
    }

    // One counter shakes all of its views; a counter without views only
    // counts; a refusal marked by two counters beeps once.
    void oneRefusalSeveralViewsAndCounters()
    {
        FakeScheduler scheduler;
        FakeBeep beep;
        QWidget form;
        auto *name = new QLineEdit(&form);
        auto *path = new QLineEdit(&form);
        // One counter over two fields, each of which gets its own ShakeEffect.
        RejectedAttempts shaking({ name, path }, &form, scheduler, beep);
        // With an empty list of views there is no effect, and the counter only counts.
        RejectedAttempts border(QList<QWidget *> {}, &form, scheduler, beep);
        QVERIFY(!border.effect());

        // The static reject marks one refusal on both counters, beeping once but raising each
        // count.
        RejectedAttempts::reject({&shaking, &border});
        QCOMPARE(beep.count, 1);
        QCOMPARE(shaking.count(), 1);
        QCOMPARE(border.count(), 1);
        for (QLineEdit *field : {name, path}) {
            auto *effect = qobject_cast<ShakeEffect *>(field->graphicsEffect());
            QVERIFY(effect);
            QCOMPARE(effect->findChild<QVariantAnimation *>()->state(), QAbstractAnimation::Running);
        }

        // The second refusal on border comes at 1000 ms, so at 2000 ms shaking is back to 0 while
        // border keeps 1, until 3000 ms.
        scheduler.advance(1000ms);
        border.reject();
        QCOMPARE(beep.count, 2);
        scheduler.advance(1000ms);
        QCOMPARE(shaking.count(), 0);
        QCOMPARE(border.count(), 1);
        scheduler.advance(1000ms);
        QCOMPARE(border.count(), 0);
    }

    // The first refusal runs out while the second still shakes: the swing
    // carries on to its end instead of stopping short, and ends at rest.
    void runningOutDoesNotCutAShakeShort()
    {
        FakeScheduler scheduler;
        FakeBeep beep;
        QLineEdit field;
        RejectedAttempts attempts(&field, scheduler, beep);
        auto *shake = attempts.effect()->findChild<QVariantAnimation *>();

        // First refusal at 0 ms, swing finished. The second refusal comes at 1900 ms and its swing
        // is left a quarter done when the first runs out at 2000 ms.
        attempts.reject();
        shake->setCurrentTime(shake->duration());
        scheduler.advance(1900ms);
        attempts.reject();
        shake->setCurrentTime(shake->duration() / 4);
        scheduler.advance(100ms);

        QCOMPARE(attempts.count(), 1);
        QCOMPARE(shake->state(), QAbstractAnimation::Running);
        // The end value is lowered from 2.0 to 1.0, but the animation keeps running rather than
        // being stopped as in refusalsCountUpAndRunOut.
        QCOMPARE(shake->endValue().toReal(), 1.0);
        shake->setCurrentTime(shake->duration() / 2);
        // Halfway through, the offset is still more than 1 px from rest.
        QVERIFY(std::abs(Shake{10, 3, attempts.effect()->value()}.effectValue().dx()) > 1);
        shake->setCurrentTime(shake->duration());
        // It ends on the whole number 1.0, which offsets shows to be at rest.
        QCOMPARE(attempts.effect()->value(), 1.0);
    }
};

VANTREL_TEST(ShakeTest)
#include "ShakeTest.moc"

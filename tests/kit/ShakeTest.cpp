/*
 * Checks the transform that Shake produces as its animatable value runs from 0 to 1000. It is
 * always a horizontal move: no vertical move, scale or shear. With an amplitude of 10 and a count
 * of 3, the table's offsets follow 10·sin(3πt). At t = 1/6 that is 10·sin(π/2) = 10, and at t =
 * 1/2 it is 10·sin(3π/2) = −10.
 */
#include "kit/Shake.h"
#include "support/TestRegistry.h"

#include <QTest>

class ShakeTest : public QObject {
    Q_OBJECT
private slots:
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
        // 7/6 gives 10·sin(7π/2) = −10, the opposite sign to 1/6.
        QTest::newRow("from an odd count the first swing is left") << 1.0 + 1.0 / 6 << -10.0;
        QTest::newRow("large count still at rest") << 1000.0 << 0.0;
    }

    void offsets()
    {
        QFETCH(qreal, animatableData);
        QFETCH(qreal, x);
        // The size is the same in every row, and none of the expected offsets depend on it.
        const QTransform transform = Shake{10, 3, animatableData}.effectValue(QSizeF(320, 120));
        // An absolute tolerance accepts tiny floating-point residue at the zero crossings, where a
        // relative comparison would fail.
        QVERIFY2(qAbs(transform.dx() - x) < 1e-9, qPrintable(QString::number(transform.dx())));
        QCOMPARE(transform.dy(), 0.0);
        QCOMPARE(transform.m11(), 1.0);
        QCOMPARE(transform.m22(), 1.0);
        QCOMPARE(transform.m12(), 0.0);
        QCOMPARE(transform.m21(), 0.0);
    }
};

VANTREL_TEST(ShakeTest)
#include "ShakeTest.moc"

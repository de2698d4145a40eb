/*
 * Checks that a FloatingUI built with no arguments, over temporary defaults, starts hidden.
 */
#include "dock/FloatingUI.h"
#include "support/TemporaryDefaults.h"
#include "support/TestRegistry.h"

#include <QTest>

class FloatingUITest : public QObject {
    Q_OBJECT
private slots:
    void buildsWithNoArguments()
    {
        TemporaryDefaults defaults;
        FloatingUI view;
        QVERIFY(!view.isVisible());
    }
};

VANTREL_TEST(FloatingUITest)
#include "FloatingUITest.moc"

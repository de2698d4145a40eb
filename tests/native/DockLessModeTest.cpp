/*
 * Checks withDockLessMode, which returns a copy of the given settings with Dock-less mode switched
 * on or off, and showsDockLessMode, which reports the mode from the settings alone. Turning it on
 * shrinks the native Dock to size 1, hides it, turns magnification off and moves it away from the
 * custom dock. Turning it off brings back a visible 64-sized bottom Dock with magnification.
 */
#include "native/DockLessMode.h"
#include "support/TestRegistry.h"

#include <QTest>

class DockLessModeTest : public QObject {
    Q_OBJECT
private slots:
    // The native Dock goes left only when the custom dock position is stored as exactly Right.
    // Every other text, lowercase right and empty included, gives right.
    void turningOn_data()
    {
        QTest::addColumn<QString>("customDockPosition");
        QTest::addColumn<QString>("nativePosition");
        QTest::newRow("custom dock at the right") << "Right" << "left";
        QTest::newRow("custom dock at the left") << "Left" << "right";
        QTest::newRow("bottom center") << "Bottom Center" << "right";
        QTest::newRow("top right") << "Top Right" << "right";
        QTest::newRow("case matters") << "right" << "right";
        QTest::newRow("no position") << "" << "right";
    }

    void turningOn()
    {
        QFETCH(QString, customDockPosition);
        QFETCH(QString, nativePosition);
        DockTempSettings loaded;
        loaded.magnification = true;
        loaded.launchpadRows = 9;
        // Magnification starts on so its switch-off is visible, and launchpadRows is set to 9 to
        // show the mode leaves unrelated keys alone.
        const DockTempSettings s = withDockLessMode(loaded, true, DockPosition::fromStoredText(customDockPosition));
        QCOMPARE(s.dockPosition, nativePosition);
        QCOMPARE(s.dockSize, 1.0);
        QVERIFY(!s.magnification);
        QVERIFY(s.autoHideDock);
        QVERIFY(s.disableDock);
        QVERIFY(showsDockLessMode(s));
        QCOMPARE(s.launchpadRows, 9.0);
    }

    void turningOffRestoresAVisibleDock()
    {
        // Clearing hideShowDelay after switching on lets the later check show that switching off
        // does not reset the delay setting.
        DockTempSettings loaded = withDockLessMode(DockTempSettings(), true, DockPosition(DockPosition::Place::Right));
        loaded.hideShowDelay = false;
        const DockTempSettings s = withDockLessMode(loaded, false, DockPosition(DockPosition::Place::Right));
        QCOMPARE(s.dockSize, 64.0);
        QCOMPARE(s.dockPosition, QStringLiteral("bottom"));
        QVERIFY(s.magnification);
        QVERIFY(!s.autoHideDock);
        QVERIFY(!s.disableDock);
        QVERIFY(!s.hideShowDelay);
        QVERIFY(!showsDockLessMode(s));
    }
};

VANTREL_TEST(DockLessModeTest)
#include "DockLessModeTest.moc"

#include "CoverFixture.h"
#include "support/SheetPlacement.h"
#include "support/TestRegistry.h"
#include "themes/Custom_CommunityDocksView.h"
#include "themes/SubmitDockSheet.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

// The submission wizard on a real X server with a window manager (Xvfb 1440 × 900).
class SubmitSheetX11Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(SheetPlacement::waitForWindowManager()); }

    // The wizard is laid out after it is made: it still opens whole on the
    // screen, Cancel and Next in reach, over the window it came from.
    void wizardOpensWholeOverItsWindow_data()
    {
        QTest::addColumn<QRect>("window");
        QTest::newRow("middle of the screen") << QRect(270, 100, 900, 700);
        QTest::newRow("low on the screen") << QRect(270, 400, 900, 700);
    }
    void wizardOpensWholeOverItsWindow()
    {
        QFETCH(QRect, window);
        CoverFixture fixture;
        Custom_CommunityDocksView pane(fixture.services(), fixture.views(), true, fixture.submissions);
        pane.setGeometry(window);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        pane.openSubmitSheet();
        SubmitDockSheet *sheet = pane.sheet();
        QVERIFY(sheet && QTest::qWaitForWindowExposed(sheet));
        QCOMPARE(sheet->width(), 650);
        QVERIFY(sheet->height() > 500);
        QVERIFY2(SheetPlacement::misplacement(sheet, &pane).isEmpty(),
            qPrintable(SheetPlacement::misplacement(sheet, &pane)));
        QGuiApplication::primaryScreen()->grabWindow(0).save(QCoreApplication::applicationDirPath()
            + QStringLiteral("/../renders/x11-wizard-%1.png").arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-')));
        sheet->dismiss();
        QTRY_VERIFY(!pane.sheet());
    }
};

VANTREL_TEST(SubmitSheetX11Test)
#include "SubmitSheetX11Test.moc"

#include "CoverFixture.h"
#include "kit/controls/FocusRing.h"
#include "kit/pages/KitAccessibility.h"
#include "support/LoopbackHttpServer.h"
#include "support/Rendering.h"
#include "support/RingWalk.h"
#include "support/TestRegistry.h"
#include "themes/Custom_CommunityDocksView.h"
#include "themes/SubmitDockSheet.h"

#include <QAbstractButton>
#include <QTest>

namespace {

QAbstractButton *visibleButton(QWidget *root, const QString &name)
{
    for (QAbstractButton *each : root->findChildren<QAbstractButton *>()) {
        if (each->accessibleName() == name && each->isVisibleTo(root))
            return each;
    }
    return nullptr;
}

} // namespace

// The Community Docks tab and its submission wizard as a keyboard user and a
// screen-reader user meet them: Tab reaches and rings every control that acts,
// the link included, and the reader names every control, the fields by their
// labels.
class ThemesAccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        KitAccessibility::install();
        FocusRing::install();
    }

    void paneAndWizard()
    {
        CoverFixture fixture;
        LoopbackHttpServer server;
        fixture.dock.defaults.setValue(
            Keys::webServiceURL.key(), QStringLiteral("http://127.0.0.1:%1").arg(server.port()));
        Custom_CommunityDocksView pane(fixture.services(), fixture.views(), true, fixture.submissions);
        pane.resize(700, 640);
        pane.show();
        QStringList found = RingWalk::keyboardAndReaderFaults(&pane);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));

        pane.openSubmitSheet();
        SubmitDockSheet *sheet = pane.sheet();
        QVERIFY(sheet);
        QVERIFY(QTest::qWaitFor([sheet] { return sheet->screenshotImage().has_value(); }, 10'000));
        found = RingWalk::keyboardAndReaderFaults(sheet);
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("step 1:\n") + found.join(u'\n')));
        visibleButton(sheet, QStringLiteral("Next"))->click();
        Rendering::settleAnimations(sheet);
        found = RingWalk::keyboardAndReaderFaults(sheet);
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("step 2:\n") + found.join(u'\n')));
    }
};

VANTREL_TEST(ThemesAccessibilityTest)
#include "ThemesAccessibilityTest.moc"

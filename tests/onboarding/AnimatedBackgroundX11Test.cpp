#include "OnboardingFixture.h"
#include "onboarding/AnimatedBackground.h"
#include "platform/x11/X11Connection.h"
#include "support/TestRegistry.h"
#include "support/X11WindowContent.h"

#include <QTest>

using namespace std::chrono_literals;

// The onboarding's backdrop on a real X display.
class AnimatedBackgroundX11Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!X11Connection::shared())
            QSKIP("no X display");
    }

    // Each frame of the drifting glow shows on screen what Qt paints of the window then.
    void framesShowWhatQtPaints()
    {
        OnboardingFixture f;
        AnimatedBackground background(f.scheduler);
        background.setWindowFlags(Qt::FramelessWindowHint);
        background.resize(900, 650);
        background.show();
        QVERIFY(QTest::qWaitForWindowExposed(&background));
        QImage previous;
        for (int frame = 0; frame < 4; ++frame) {
            // Up to a frame: what it shows is the glow where it stands then.
            f.scheduler.advance(700ms);
            f.scheduler.advance(std::chrono::milliseconds(f.scheduler.now().msecsTo(*f.scheduler.nextDue())));
            const QImage painted = background.grab().toImage();
            QVERIFY(painted != previous);
            QImage shown;
            const bool same = QTest::qWaitFor(
                [&] {
                    shown = windowOnServer(background, background.rect());
                    return largestChannelDifference(shown, painted) == 0;
                },
                10'000);
            QVERIFY2(same, qPrintable(QStringLiteral("frame %1: %2 levels off")
                                          .arg(frame)
                                          .arg(largestChannelDifference(shown, painted))));
            previous = painted;
        }
    }
};

VANTREL_TEST(AnimatedBackgroundX11Test)
#include "AnimatedBackgroundX11Test.moc"

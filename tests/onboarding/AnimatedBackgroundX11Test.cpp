#include "OnboardingFixture.h"
#include "onboarding/AnimatedBackground.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11WindowPictures.h"
#include "support/TestRegistry.h"
#include "support/X11WindowContent.h"

#include <QTest>

#include <optional>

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

    void framesShowWhatQtPaints_data()
    {
        QTest::addColumn<bool>("direct");
        QTest::newRow("through Qt") << false;
        QTest::newRow("direct") << true;
    }

    // Each frame of the drifting glow shows on screen what Qt paints of the
    // window then, through Qt's repaints or put there straight, in shared memory.
    void framesShowWhatQtPaints()
    {
        QFETCH(bool, direct);
        OnboardingFixture f;
        std::optional<X11WindowPictures> pictures;
        if (direct)
            pictures.emplace();
        AnimatedBackground background(f.scheduler, pictures ? &*pictures : nullptr);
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

#include "app/RootWindow.h"
#include "app/SettingsSheet.h"
#include "items/SettingsKeys.h"
#include "main_window/BannerLayer.h"
#include "main_window/ContentView.h"
#include "main_window/MainWindowFixture.h"
#include "onboarding/OnboardingNavigationBar.h"
#include "platform/desktop/FloatingWindow.h"
#include "support/LiveLargeBlocks.h"
#include "support/PaintEvents.h"
#include "support/SessionBackends.h"
#include "support/TestRegistry.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QVariantAnimation>
#include <QWidget>

#include <memory>

namespace {

// A window that reserves a strip `height` high along the bottom of the
// primary display while it stands, as the dock does.
class BottomStrip : public QWidget {
public:
    explicit BottomStrip(int height)
    {
        const QRect display = QGuiApplication::primaryScreen()->geometry();
        FloatingWindow::prepare(this);
        setGeometry(display.left(), display.bottom() + 1 - height, display.width(), height);
        show();
        if (QTest::qWaitForWindowExposed(this))
            sessionBackends().floatingWindow->reserveStrip(this, ReservedStrip { ReservedStrip::Edge::Bottom, QRectF(geometry()) });
    }
};

// What of the window lies outside the work area: nothing once it fits.
QString outsideWorkArea(const QWidget &window)
{
    const QRect area = window.screen()->availableGeometry();
    if (area.contains(window.frameGeometry()))
        return QString();
    return QStringLiteral("the window %1 in the work area %2")
        .arg(QDebug::toString(window.frameGeometry()), QDebug::toString(area));
}

} // namespace

// The main window on a real X server and window manager, sent to it without
// shared memory as the program sends it.
class RootWindowX11Test : public QObject {
    Q_OBJECT
private slots:
    // The whole window, frame and menu bar included, stays within a work area
    // that a strut along the bottom edge makes smaller than the window's usual
    // size: the pane's scrolling areas take the difference.
    void mainWindowFitsTheWorkArea()
    {
        MainWindowFixture f;
        f.defaults.setValue(Keys::finishedSetup.key(), true);
        QScreen *screen = QGuiApplication::primaryScreen();
        const QRect display = screen->geometry();

        const BottomStrip strip(300);
        QTRY_COMPARE_WITH_TIMEOUT(screen->availableGeometry().height(), display.height() - 300, 30'000);

        SettingsSheet sheet;
        auto *window = new RootWindow(sheet, {}, f.services());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // Once the window manager has framed it.
        QTRY_VERIFY_WITH_TIMEOUT(window->frameGeometry().size() != window->size(), 30'000);
        const QRect area = screen->availableGeometry();
        QTRY_VERIFY2_WITH_TIMEOUT(area.contains(window->frameGeometry()),
            qPrintable(QStringLiteral("%1 in %2").arg(QDebug::toString(window->frameGeometry()), QDebug::toString(area))),
            30'000);
        window->close();
    }

    void windowRefitsAsTheWorkAreaShrinks_data()
    {
        QTest::addColumn<bool>("finishedSetup");
        QTest::newRow("main window") << true;
        QTest::newRow("onboarding") << false;
    }

    // In the order a user meets: the window is shown first, and the dock's
    // reserved strip then makes the work area smaller than the window. The
    // window fits it again, and so does the onboarding replayed after.
    void windowRefitsAsTheWorkAreaShrinks()
    {
        QFETCH(bool, finishedSetup);
        QTest::failOnWarning(QRegularExpression(QStringLiteral("unique connections")));
        MainWindowFixture f;
        f.defaults.setValue(Keys::finishedSetup.key(), finishedSetup);
        QScreen *screen = QGuiApplication::primaryScreen();
        // Another test's strip is gone.
        QTRY_COMPARE_WITH_TIMEOUT(screen->availableGeometry(), screen->geometry(), 30'000);

        SettingsSheet sheet;
        const std::unique_ptr<RootWindow> window(new RootWindow(sheet, {}, f.services()));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY_WITH_TIMEOUT(window->frameGeometry().size() != window->size(), 30'000);
        QTRY_COMPARE_WITH_TIMEOUT(outsideWorkArea(*window), QString(), 30'000);

        const BottomStrip strip(300);
        QTRY_COMPARE_WITH_TIMEOUT(screen->availableGeometry().height(), screen->geometry().height() - 300, 30'000);
        QTRY_COMPARE_WITH_TIMEOUT(outsideWorkArea(*window), QString(), 30'000);

        if (finishedSetup) {
            // Replay Onboarding.
            Setting<bool>(Keys::finishedSetup, f.defaults).setValue(false);
            QTRY_VERIFY(window->findChild<OnboardingNavigationBar *>());
            QTRY_COMPARE_WITH_TIMEOUT(outsideWorkArea(*window), QString(), 30'000);
        }
        // Back and the page dots are in sight.
        const auto *bar = window->findChild<OnboardingNavigationBar *>();
        if (bar) {
            const QRect shown(bar->mapToGlobal(QPoint(0, 0)), bar->size());
            QVERIFY2(screen->availableGeometry().contains(shown), qPrintable(QDebug::toString(shown)));
        }
    }

    // The banner moves in, with a change beneath it on the way, and out again:
    // Qt keeps no copy of a large part of the window after, which it makes of
    // any part it sends that is less than the whole window.
    void bannerLeavesNoCopyOfTheWindow()
    {
        if (!LiveLargeBlocks::available())
            QSKIP("Needs the address sanitizer's allocator.");
        QVERIFY2(qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"), "Runs as the program does, with QT_XCB_NO_MITSHM set.");
        MainWindowFixture f;
        f.defaults.setValue(Keys::finishedSetup.key(), true);
        SettingsSheet sheet;
        const std::unique_ptr<RootWindow> window(new RootWindow(sheet, {}, f.services()));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        auto *view = window->findChild<ContentView *>();
        QVERIFY(view);
        QVariantAnimation *transition = view->banner()->findChild<QVariantAnimation *>();
        QVERIFY(transition);
        QCOMPARE(transition->state(), QAbstractAnimation::Running);
        transition->pause();
        finishBackgroundWork();
        QVERIFY(awaitPostedPaints());
        const QSize picture = window->size() * window->devicePixelRatio();
        const LiveLargeBlocks kept(std::size_t(picture.width()) * picture.height() * 4 / 2);

        transition->setCurrentTime(300);
        QVERIFY(awaitPostedPaints());
        Setting<bool>(Keys::customDockFullWidth, f.defaults).setValue(true);
        QVERIFY(awaitPostedPaints());
        transition->resume();
        QTRY_COMPARE_WITH_TIMEOUT(transition->state(), QAbstractAnimation::Stopped, 10'000);
        view->hideBanner();
        QTRY_VERIFY_WITH_TIMEOUT(
            transition->state() == QAbstractAnimation::Stopped && !view->banner()->isVisible(), 10'000);
        QVERIFY(awaitPostedPaints());

        QVERIFY2(kept.sizes().isEmpty(), qPrintable(QDebug::toString(kept.sizes())));
    }
};

VANTREL_TEST(RootWindowX11Test)
#include "RootWindowX11Test.moc"

#include "app/RootWindow.h"
#include "app/SettingsSheet.h"
#include "items/SettingsKeys.h"
#include "main_window/BannerLayer.h"
#include "main_window/ContentView.h"
#include "main_window/MainWindowFixture.h"
#include "platform/desktop/FloatingWindow.h"
#include "support/LiveLargeBlocks.h"
#include "support/PaintEvents.h"
#include "support/TestRegistry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QVariantAnimation>
#include <QWidget>

#include <memory>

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

        QWidget strut;
        FloatingWindow::prepare(&strut);
        strut.setGeometry(display.left(), display.bottom() - 299, display.width(), 300);
        strut.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strut));
        FloatingWindow::reserveStrip(&strut,
            ReservedStrip { ReservedStrip::Edge::Bottom, QRectF(strut.geometry()) });
        QTRY_COMPARE_WITH_TIMEOUT(screen->availableGeometry().height(), display.height() - 300, 30'000);

        SettingsSheet sheet;
        auto *window = new RootWindow(sheet, {}, true);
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
        const std::unique_ptr<RootWindow> window(new RootWindow(sheet, {}, true));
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
        Setting<bool>(Keys::customDockFullWidth).setValue(true);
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

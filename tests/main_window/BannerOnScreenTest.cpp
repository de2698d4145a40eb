#include "MainWindowFixture.h"
#include "MainWindowTestSupport.h"
#include "main_window/BannerLayer.h"
#include "main_window/Sidebar.h"
#include "support/BackgroundWork.h"
#include "support/PaintEvents.h"
#include "support/TestRegistry.h"
#include "support/X11WindowContent.h"

#include <QBackingStore>
#include <QPainter>
#include <QVariantAnimation>

namespace {

// Shows `view` at the size the window opens at, with its banner; the
// banner's transition, null where it does not show.
QVariantAnimation *showBanner(ContentView &view)
{
    view.resize(900, 650);
    if (!showAndAwaitUpdateCheck(view) || !QTest::qWaitForWindowExposed(&view))
        return nullptr;
    return view.banner()->findChild<QVariantAnimation *>();
}

// As showBanner(), with the banner held where its move in starts, however
// long a loaded machine takes to show the window: the test moves it on.
QVariantAnimation *showWithBanner(ContentView &view)
{
    auto *transition = view.banner()->findChild<QVariantAnimation *>();
    if (!transition)
        return nullptr;
    QObject::connect(transition, &QAbstractAnimation::stateChanged, transition, [transition](QAbstractAnimation::State now) {
        if (now == QAbstractAnimation::Running)
            transition->pause();
    });
    return showBanner(view);
}

// As showBanner(), with the banner come to rest.
QVariantAnimation *showBannerAtRest(ContentView &view)
{
    QVariantAnimation *transition = showBanner(view);
    if (!transition || !QTest::qWaitFor([&] { return transition->state() == QAbstractAnimation::Stopped; }))
        return nullptr;
    return awaitPostedPaints() ? transition : nullptr;
}

// Waits until the screen shows `painted` of `view`, within `levels` of each
// colour; false, with the last difference in `difference`, after 10 s.
bool awaitOnScreen(ContentView &view, const QImage &painted, int levels, int *difference)
{
    return QTest::qWaitFor(
        [&] {
            *difference = largestChannelDifference(windowOnServer(view, view.rect()), painted);
            return *difference <= levels;
        },
        10'000);
}

// What Qt keeps of the window, which it shows again on exposure.
QImage heldPicture(ContentView &view, QImage::Format format)
{
    return static_cast<const QImage *>(view.backingStore()->paintDevice())->convertToFormat(format);
}

} // namespace

class BannerOnScreenTest : public QObject {
    Q_OBJECT
private slots:
    // Each frame of the moving banner reaches the screen as Qt paints the
    // window then, within a level of rounding for each of the card and its
    // shadow, and none of them paints the widgets beneath again.
    void movingFramesShowWhatQtPaints()
    {
        MainWindowFixture f;
        ContentView view(f.services());
        QVariantAnimation *transition = showWithBanner(view);
        QVERIFY(transition);
        transition->setCurrentTime(100);
        QVERIFY(awaitPostedPaints());
        PaintCount sidebar(view.sidebar());
        QImage previous = view.grab().toImage();
        for (int ms : { 250, 400, 550 }) {
            transition->setCurrentTime(ms);
            const QImage painted = view.grab().toImage();
            QVERIFY(painted != previous);
            int difference = 256;
            QVERIFY2(awaitOnScreen(view, painted, 2, &difference),
                qPrintable(QStringLiteral("%1 ms: %2 levels off").arg(ms).arg(difference)));
            previous = painted;
        }
        QCOMPARE(sidebar.count, 0);
    }

    // What changes beneath the moving banner is in its next frame, and only
    // what changed is painted again for it.
    void changeBeneathShowsInTheNextFrame()
    {
        MainWindowFixture f;
        ContentView view(f.services());
        QVariantAnimation *transition = showWithBanner(view);
        QVERIFY(transition);
        transition->setCurrentTime(301);
        QVERIFY(awaitPostedPaints());
        const QImage unchanged = view.grab().toImage();
        transition->setCurrentTime(300);
        QVERIFY(awaitPostedPaints());
        PaintCount sidebar(view.sidebar());
        PaintCount pane(view.pane());

        Setting<bool>(Keys::customDockMirrorDisplay, f.defaults).setValue(false);
        transition->setCurrentTime(301);
        QVERIFY(awaitPostedPaints());
        const QImage changed = view.grab().toImage();
        QVERIFY(largestChannelDifference(changed, unchanged) > 20);
        int difference = 256;
        QVERIFY2(awaitOnScreen(view, changed, 2, &difference), qPrintable(QString::number(difference)));
        QCOMPARE(sidebar.count, 0);
        QCOMPARE_GT(pane.count, 0);
    }

    // Come to rest, the screen and Qt's own picture of the window are what Qt
    // paints of it, a change made as the last frame is set included.
    void restShowsWhatQtPaints()
    {
        MainWindowFixture f;
        ContentView view(f.services());
        QVariantAnimation *transition = showWithBanner(view);
        QVERIFY(transition);
        transition->setCurrentTime(transition->duration() - 1);
        QVERIFY(awaitPostedPaints());
        const QImage unchanged = windowOnServer(view, view.rect());

        Setting<bool>(Keys::customDockMirrorDisplay, f.defaults).setValue(false);
        transition->setCurrentTime(transition->duration());
        QVERIFY(awaitPostedPaints());
        const QImage painted = view.grab().toImage();
        QVERIFY(largestChannelDifference(painted, unchanged) > 20);
        QTRY_COMPARE_WITH_TIMEOUT(windowOnServer(view, view.rect()), painted.convertToFormat(unchanged.format()), 10'000);
        QCOMPARE(heldPicture(view, unchanged.format()), windowOnServer(view, view.rect()));
    }

    // Resized at rest, the window beneath the banner is its new self, dimmed
    // as the banner dims it, on screen and in Qt's picture of the window.
    void restFollowsAResize()
    {
        MainWindowFixture f;
        ContentView view(f.services());
        QVERIFY(showBannerAtRest(view));

        view.resize(1000, 720);
        // Below the card and its shadow, the sidebar as it paints itself, once
        // the window has its new size on the server.
        QImage atRest;
        int difference = 256;
        const bool followed = QTest::qWaitFor(
            [&] {
                atRest = windowOnServer(view, view.rect());
                const QRect below = QRect(QPoint(0, 150), view.sidebar()->size()).intersected(view.sidebar()->rect());
                QImage expected = view.sidebar()->grab(below).toImage().convertToFormat(atRest.format());
                QPainter(&expected).fillRect(expected.rect(), QColor::fromRgbF(0, 0, 0, 0.3f));
                difference = largestChannelDifference(
                    atRest.copy(below.translated(view.sidebar()->mapTo(&view, QPoint()))), expected);
                return difference <= 2;
            },
            10'000);
        QVERIFY2(followed, qPrintable(QStringLiteral("%1 levels off beneath the banner").arg(difference)));
        QCOMPARE(heldPicture(view, atRest.format()), atRest);
    }

    // The banner starts moving as the window is shown: the widgets beneath
    // are painted once, for the picture the banner dims, and not again for
    // its frames, nor for what the window reads meanwhile (the Dock's
    // preferences, off the GUI thread).
    void windowPaintedOnceAsItShows()
    {
        MainWindowFixture f;
        ContentView view(f.services());
        view.resize(900, 650);
        // Activation may repaint the window once more, whenever the window
        // manager gets to it: not what is looked at here.
        view.setAttribute(Qt::WA_ShowWithoutActivating);
        PaintCount sidebar(view.sidebar());
        view.show();
        auto *transition = view.banner()->findChild<QVariantAnimation *>();
        QVERIFY(transition);
        transition->pause();
        QCOMPARE(sidebar.count, 0);
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_COMPARE_WITH_TIMEOUT(sidebar.count, 1, 10'000);

        finishBackgroundWork();
        PaintCount banner(view.banner());
        for (int ms : { 100, 250, 400, 550 }) {
            transition->setCurrentTime(ms);
            QVERIFY(awaitPostedPaints());
        }
        QCOMPARE_GE(banner.count, 4);
        QCOMPARE(sidebar.count, 1);
    }

    // Gone, the banner leaves the window as it paints itself, on screen and
    // in Qt's picture of it, a change made as the last frame is set included.
    void goneShowsTheWindowAsItPaintsItself()
    {
        MainWindowFixture f;
        ContentView view(f.services());
        QVariantAnimation *transition = showBannerAtRest(view);
        QVERIFY(transition);
        view.hideBanner();
        transition->pause();
        transition->setCurrentTime(transition->duration() - 1);
        QVERIFY(awaitPostedPaints());
        const QImage unchanged = windowOnServer(view, view.rect());

        Setting<bool>(Keys::customDockMirrorDisplay, f.defaults).setValue(false);
        transition->setCurrentTime(transition->duration());
        QVERIFY(awaitPostedPaints());
        QVERIFY(view.banner()->isHidden());
        const QImage painted = view.grab().toImage().convertToFormat(unchanged.format());
        QVERIFY(largestChannelDifference(painted, unchanged) > 20);
        QTRY_COMPARE_WITH_TIMEOUT(windowOnServer(view, view.rect()), painted, 10'000);
        QCOMPARE(heldPicture(view, unchanged.format()), painted);
    }
};

VANTREL_TEST(BannerOnScreenTest)
#include "BannerOnScreenTest.moc"

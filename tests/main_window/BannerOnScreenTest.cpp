#include "MainWindowFixture.h"
#include "MainWindowTestSupport.h"
#include "main_window/BannerCard.h"
#include "main_window/BannerLayer.h"
#include "main_window/FadeEffect.h"
#include "main_window/Sidebar.h"
#include "platform/desktop/WindowSystem.h"
#include "support/PaintEvents.h"
#include "support/TestRegistry.h"
#include "support/X11WindowContent.h"

#include <QBackingStore>
#include <QPainter>
#include <QScopeGuard>
#include <QVariantAnimation>

namespace {

// Shows `view` at the size the window opens at, with its banner moving in;
// the banner's transition, null where it does not show.
QVariantAnimation *showWithBanner(ContentView &view)
{
    view.resize(900, 650);
    if (!showAndAwaitUpdateCheck(view) || !QTest::qWaitForWindowExposed(&view))
        return nullptr;
    return view.banner()->findChild<QVariantAnimation *>();
}

// As showWithBanner(), with the banner come to rest.
QVariantAnimation *showBannerAtRest(ContentView &view)
{
    QVariantAnimation *transition = showWithBanner(view);
    if (!transition || !QTest::qWaitFor([&] { return transition->state() == QAbstractAnimation::Stopped; }))
        return nullptr;
    QCoreApplication::processEvents();
    return transition;
}

} // namespace

Q_DECLARE_METATYPE(WindowSystem::FramePath)

class BannerOnScreenTest : public QObject {
    Q_OBJECT
private slots:
    // Each frame of the moving banner is on screen as soon as it is set, with
    // no turn of the event loop, and is what Qt paints of the window, within
    // a level of Qt's rounding for each of the card and its shadow. The
    // card's old and new places are in it. The server draws it: Qt paints
    // nothing into the window for it, then or after.
    void movingFramesReachTheScreenAtOnce()
    {
        MainWindowFixture f;
        ContentView view;
        QVariantAnimation *transition = showWithBanner(view);
        QVERIFY(transition);
        transition->pause();
        transition->setCurrentTime(100);
        QCoreApplication::processEvents();
        const QImage before = windowOnServer(view, view.rect());
        QVERIFY(!before.isNull());

        const auto *held = static_cast<const QImage *>(view.backingStore()->paintDevice());
        const QImage heldBefore = held->copy();
        PaintEvents painted(&view);
        for (int ms : { 250, 400, 550 }) {
            transition->setCurrentTime(ms);
            const QImage shown = windowOnServer(view, view.rect());
            QVERIFY(shown != before);
            painted.count = 0;
            QCoreApplication::processEvents();
            QCOMPARE(painted.count, 0);
            QCOMPARE(*held, heldBefore);
            QCOMPARE_LE(largestChannelDifference(shown, view.grab().toImage()), 2);
        }
        // The card faded in was the card as it paints itself at rest.
        auto *fade = qobject_cast<FadeEffect *>(view.banner()->card()->graphicsEffect());
        QVERIFY(fade);
        QPoint offset;
        const QImage faded = fade->picture(&offset).toImage();

        // Come to rest, the window shows what Qt paints of it, and Qt's own
        // picture of the window, which it shows again on exposure, is current.
        transition->setCurrentTime(transition->duration());
        QCoreApplication::processEvents();
        const QImage atRest = windowOnServer(view, view.rect());
        QCOMPARE(atRest, view.grab().toImage().convertToFormat(atRest.format()));
        QCOMPARE(held->convertToFormat(atRest.format()), atRest);
        QImage card(faded.size(), faded.format());
        card.fill(Qt::transparent);
        view.banner()->card()->render(&card, QPoint(), QRegion(), QWidget::DrawChildren);
        QCOMPARE(faded, card);
    }

    void framesShowWhatQtPaints_data()
    {
        QTest::addColumn<WindowSystem::FramePath>("path");
        QTest::newRow("direct") << WindowSystem::FramePath::direct;
        QTest::newRow("through Qt") << WindowSystem::FramePath::qt;
    }

    // Straight to the window or through Qt's repaints, each frame of the
    // moving banner and the banner at rest show what Qt paints of the
    // window, within a level of Qt's rounding for each of the card and its
    // shadow.
    void framesShowWhatQtPaints()
    {
        QFETCH(WindowSystem::FramePath, path);
        WindowSystem::setFramePath(path);
        const auto directAgain = qScopeGuard([] { WindowSystem::setFramePath(WindowSystem::FramePath::direct); });
        MainWindowFixture f;
        ContentView view;
        QVariantAnimation *transition = showWithBanner(view);
        QVERIFY(transition);
        transition->pause();
        for (int ms : { 100, 250, 400, 550, transition->duration() }) {
            transition->setCurrentTime(ms);
            const QImage painted = view.grab().toImage();
            int difference = 256;
            const bool shown = QTest::qWaitFor(
                [&] {
                    difference = largestChannelDifference(windowOnServer(view, view.rect()), painted);
                    return difference <= 2;
                },
                10'000);
            QVERIFY2(shown, qPrintable(QStringLiteral("%1 ms: %2 levels off").arg(ms).arg(difference)));
        }
    }

    // What changes beneath the moving banner is in its next frame, and only
    // what changed is painted again for it.
    void changeBeneathShowsInTheNextFrame()
    {
        MainWindowFixture f;
        ContentView view;
        QVariantAnimation *transition = showWithBanner(view);
        QVERIFY(transition);
        transition->pause();
        transition->setCurrentTime(301);
        QCoreApplication::processEvents();
        const QImage unchanged = view.grab().toImage();
        transition->setCurrentTime(300);
        QCoreApplication::processEvents();
        PaintCount sidebar(view.sidebar());

        Setting<bool>(Keys::customDockMirrorDisplay).setValue(false);
        QCoreApplication::processEvents();
        transition->setCurrentTime(301);
        const QImage shown = windowOnServer(view, view.rect());
        QCOMPARE(sidebar.count, 0);
        const QImage changed = view.grab().toImage();
        QVERIFY(largestChannelDifference(changed, unchanged) > 20);
        QCOMPARE_LE(largestChannelDifference(shown, changed), 2);
    }

    // Come to rest, the banner keeps drawing the window beneath from its
    // picture: the widgets beneath are not painted again for it, yet a change
    // made as the last frame is set shows at rest, and Qt's own picture of the
    // window is what the screen shows.
    void restPaintsNothingBeneathYetShowsLateChanges()
    {
        MainWindowFixture f;
        ContentView view;
        QVariantAnimation *transition = showWithBanner(view);
        QVERIFY(transition);
        transition->pause();
        transition->setCurrentTime(transition->duration() - 1);
        QCoreApplication::processEvents();
        const QImage unchanged = windowOnServer(view, view.rect());
        PaintCount sidebar(view.sidebar());

        Setting<bool>(Keys::customDockMirrorDisplay).setValue(false);
        transition->setCurrentTime(transition->duration());
        QImage atRest;
        QVERIFY(QTest::qWaitFor(
            [&] {
                atRest = windowOnServer(view, view.rect());
                return largestChannelDifference(atRest, unchanged) > 20;
            },
            10'000));
        QCOMPARE(sidebar.count, 0);
        const auto *held = static_cast<const QImage *>(view.backingStore()->paintDevice());
        QCOMPARE(held->convertToFormat(atRest.format()), atRest);
        QCOMPARE(atRest, view.grab().toImage().convertToFormat(atRest.format()));
    }

    // Resized at rest, the window beneath the banner is its new self, dimmed
    // as the banner dims it, on screen and in Qt's picture of the window.
    void restFollowsAResize()
    {
        MainWindowFixture f;
        ContentView view;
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
        const auto *held = static_cast<const QImage *>(view.backingStore()->paintDevice());
        QCOMPARE(held->convertToFormat(atRest.format()), atRest);
    }

    // The banner starts moving as the window is shown, before it is on
    // screen: the window beneath is painted once, by its first paint.
    void windowPaintedOnceAsItShows()
    {
        MainWindowFixture f;
        ContentView view;
        view.resize(900, 650);
        // Activation may repaint the window once more, whenever the window
        // manager gets to it: not what is looked at here.
        view.setAttribute(Qt::WA_ShowWithoutActivating);
        PaintCount sidebar(view.sidebar());
        view.show();
        QCOMPARE(sidebar.count, 0);
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_COMPARE(sidebar.count, 1);
        // Time is what this looks at: the banner's frames over the tenth of a
        // second after the first paint take nothing of Qt's paints beneath.
        QTest::qWait(100);
        QCOMPARE(sidebar.count, 1);
    }

    // Gone, the banner leaves the window as it paints itself, a change made
    // as the last frame is set included, without painting it all again.
    void goneWithoutRepaintingBeneath()
    {
        MainWindowFixture f;
        ContentView view;
        QVariantAnimation *transition = showBannerAtRest(view);
        QVERIFY(transition);
        view.hideBanner();
        transition->pause();
        transition->setCurrentTime(transition->duration() - 1);
        QCoreApplication::processEvents();
        PaintCount sidebar(view.sidebar());

        Setting<bool>(Keys::customDockMirrorDisplay).setValue(false);
        transition->setCurrentTime(transition->duration());
        // The paint for the late change is asked for by now.
        QVERIFY(awaitPostedPaints());
        QVERIFY(view.banner()->isHidden());
        QCOMPARE(sidebar.count, 0);
        const QImage gone = windowOnServer(view, view.rect());
        const auto *held = static_cast<const QImage *>(view.backingStore()->paintDevice());
        QCOMPARE(held->convertToFormat(gone.format()), gone);
        QCOMPARE(gone, view.grab().toImage().convertToFormat(gone.format()));
        QCOMPARE(sidebar.count, 1);
    }

    // Leaving from rest, the first frame is on screen at once too: Qt is left
    // nothing to paint of the window, and the window beneath is not rendered
    // again for it. What changed beneath while the banner was at rest is in it.
    void leavingPaintsNothingThroughQt()
    {
        MainWindowFixture f;
        ContentView view;
        QVariantAnimation *transition = showBannerAtRest(view);
        QVERIFY(transition);
        const QImage unchanged = windowOnServer(view, view.rect());
        Setting<bool>(Keys::customDockMirrorDisplay).setValue(false);
        QImage changed;
        QVERIFY(QTest::qWaitFor(
            [&] {
                changed = windowOnServer(view, view.rect());
                return largestChannelDifference(changed, unchanged) > 20;
            },
            10'000));
        PaintCount sidebar(view.sidebar());

        view.hideBanner();
        transition->pause();
        const QImage leaving = windowOnServer(view, view.rect());
        PaintEvents painted(&view);
        QCoreApplication::processEvents();
        QCOMPARE(painted.count, 0);
        QCOMPARE(sidebar.count, 0);
        QCOMPARE_LE(largestChannelDifference(leaving, changed), 2);
    }
};

VANTREL_TEST(BannerOnScreenTest)
#include "BannerOnScreenTest.moc"

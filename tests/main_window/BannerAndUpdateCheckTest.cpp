/*
 * Covers how ContentView shows its banner and checks for updates. MainWindowFixture supplies the
 * HTTP server's reply, a fake scheduler for the banner's timing, a beep counter and a workspace
 * log of opened URLs. Each reply is traced through the printed output, the stored reply text,
 * beeps and which banner is shown. Later cases follow the 5 s the banner stays up, and taps and
 * clicks on and around it. The rest cover how often the widgets beneath the moving banner are
 * painted, a show sent by the window system, and a reply arriving after the window is gone.
 */
#include "MainWindowFixture.h"
#include "MainWindowTestSupport.h"
#include "main_window/BannerCard.h"
#include "main_window/BannerLayer.h"
#include "main_window/Sidebar.h"
#include "main_window/SidebarTabButton.h"
#include "native/DockSettings.h"
#include "support/CapturedOutput.h"
#include "support/PaintEvents.h"
#include "support/TestRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QShowEvent>
#include <QSpontaneKeyEvent>
#include <QVariantAnimation>

using namespace std::chrono_literals;

namespace {

// Gives which banner the view's banner layer holds at the moment.
BannerLayer::Banner shownBanner(const ContentView &view)
{
    return view.banner()->banner();
}

} // namespace

class BannerAndUpdateCheckTest : public QObject {
    Q_OBJECT
private slots:
    void replies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<bool>("update");

        // Only the exact message UpdateAvailable counts: a change of case or a trailing space is
        // still printed and stored, but no update is shown.
        QTest::newRow("update available")
            << 200 << QByteArray(R"({"message":"UpdateAvailable"})") << false << "UpdateAvailable" << 0 << true;
        QTest::newRow("other case") << 200 << QByteArray(R"({"message":"updateavailable"})") << false
                                    << "updateavailable" << 0 << false;
        QTest::newRow("trailing space") << 200 << QByteArray(R"({"message":"UpdateAvailable "})") << false
                                        << "UpdateAvailable " << 0 << false;
        // Each error prints an Error: line, stores it as the reply message and beeps once; the
        // promo banner still shows.
        QTest::newRow("status 500") << 500 << QByteArray(R"({"message":"UpdateAvailable"})") << false
                                    << "Error: The server answered with status 500." << 1 << false;
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << false << "Error: illegal value" << 1 << false;
        QTest::newRow("no message") << 200 << QByteArray(R"({"status":"ok"})") << false
                                    << "Error: The answer holds no message." << 1 << false;
        // A refused connection has no status or body of its own; the refused flag points the
        // service at a port nothing listens on.
        QTest::newRow("refused") << 200 << QByteArray() << true << "Error: Connection refused" << 1 << false;
    }

    void replies()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, refused);
        QFETCH(QString, line);
        QFETCH(int, beeps);
        QFETCH(bool, update);

        MainWindowFixture f;
        f.server.setReply(status, body);
        if (refused)
            f.useServiceAt(LoopbackHttpServer::unusedPort());
        CapturedOutput output;
        ContentView view(f.services());
        QVERIFY(showAndAwaitUpdateCheck(view));

        // Exactly one line is printed per check, and the same text becomes updateResponseMessage.
        QCOMPARE(output.lines(), QStringList { line });
        QCOMPARE(view.updateResponseMessage(), line);
        QCOMPARE(f.beep.count, beeps);
        QCOMPARE(view.showUpdateAvailableAlert(), update);
        QVERIFY(view.showMenuBarMessage());
        QCOMPARE(shownBanner(view), update ? BannerLayer::Banner::update : BannerLayer::Banner::communityPromo);
        // With no server reached there is no request to inspect.
        if (!refused) {
            QCOMPARE(f.server.requests().size(), 1);
            QCOMPARE(f.server.requests().first().path, QByteArray("/vantrel/api/checkForUpdates.php"));
            // The test has no application version.
            QCOMPARE(f.server.requests().first().body, QByteArray("version=Unknown"));
        }
    }

    // A reply within the 5 s turns the promo into the update banner without restarting the time.
    void replyWithinTheFiveSeconds()
    {
        MainWindowFixture f;
        f.server.setReply(200, R"({"message":"UpdateAvailable"})");
        ContentView view(f.services());
        // A plain show, so that the promo can be checked before any reply arrives.
        view.show();
        QVERIFY(view.showMenuBarMessage());
        QCOMPARE(shownBanner(view), BannerLayer::Banner::communityPromo);
        QCOMPARE(view.banner()->card()->title(), QStringLiteral("Show Off Your Dock Setup!"));

        // After 4 s the banner is still up and the reply swaps the promo for the update card; the
        // 1 s left then hides it, so the swap did not restart the 5 s.
        f.scheduler.advance(4s);
        QTRY_VERIFY(view.showUpdateAvailableAlert());
        QCOMPARE(shownBanner(view), BannerLayer::Banner::update);
        QCOMPARE(view.banner()->card()->title(), QStringLiteral("New Update Available!"));
        QCOMPARE(
            view.banner()->card()->message(), QStringLiteral("Download the latest version of Vantrel at vantrel.app"));
        QVERIFY(view.showMenuBarMessage());
        f.scheduler.advance(1s);
        QVERIFY(!view.showMenuBarMessage());

        // A tap on the update card opens the product's site and keeps the banner.
        view.startBannerAndUpdateCheck();
        // The restart brings the banner back and sends a second request, which the QTRY checks
        // below wait for.
        QTest::mouseClick(view.banner()->card(), Qt::LeftButton);
        QCOMPARE(f.workspace.log, QStringList { "openUrl https://vantrel.app" });
        QVERIFY(view.showMenuBarMessage());
        QTRY_COMPARE(f.server.requests().size(), 2);
        QTRY_COMPARE(view.updateResponseMessage(), QStringLiteral("UpdateAvailable"));
    }

    void closedEarlyThenTimedOut()
    {
        MainWindowFixture f;
        ContentView view(f.services());
        QVERIFY(showAndAwaitUpdateCheck(view));
        f.scheduler.advance(1s);
        // Closing at 1 s hides the banner at once; the 4 s more that reach the 5 s mark keep it
        // hidden, and the layer then lets mouse events through.
        QTest::mouseClick(view.banner()->card()->closeButton(), Qt::LeftButton);
        QVERIFY(!view.showMenuBarMessage());
        f.scheduler.advance(4s);
        QVERIFY(!view.showMenuBarMessage());
        QVERIFY(view.banner()->testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    // The promo card selects "Community Docks" and leaves the banner up; a click
    // anywhere else only closes the banner.
    void promoTapAndClicksAround()
    {
        MainWindowFixture f;
        ContentView view(f.services());
        view.resize(900, 650);
        QVERIFY(showAndAwaitUpdateCheck(view));
        // A tap on the promo card selects Community Docks and opens no URL.
        QTest::mouseClick(view.banner()->card(), Qt::LeftButton);
        QCOMPARE(view.selectedCustomTab(), CustomTab::communityDocks);
        QVERIFY(view.showMenuBarMessage());
        QVERIFY(f.workspace.log.isEmpty());

        // A tab row well below the card.
        SidebarTabButton *presets = view.sidebar()->tabButtons().at(4);
        const QPoint onPresets = presets->mapTo(&view, presets->rect().center());
        QCOMPARE(view.childAt(onPresets), view.banner());
        // The layer takes this click and only closes the banner, so the tab beneath is not
        // selected.
        QTest::mouseClick(view.banner(), Qt::LeftButton, {}, onPresets);
        QVERIFY(!view.showMenuBarMessage());
        QCOMPARE(view.selectedCustomTab(), CustomTab::communityDocks);
    }

    // The banner moving in dims one picture of the window beneath it and
    // fades one picture of its card: the widgets are painted for them once,
    // and again only where a change shows; at rest they paint themselves.
    void movingBannerPaintsOnce_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("sidebarPaints");
        QTest::addColumn<int>("panePaints");
        QTest::addColumn<int>("cardPaints");
        QTest::newRow("Dock preferences read") << "dock" << 0 << 1 << 0;
        QTest::newRow("a setting") << "setting" << 0 << 1 << 0;
        QTest::newRow("another tab") << "tab" << 1 << 1 << 0;
        QTest::newRow("the update banner") << "banner" << 0 << 0 << 1;
    }

    void movingBannerPaintsOnce()
    {
        QFETCH(QString, change);
        QFETCH(int, sidebarPaints);
        QFETCH(int, panePaints);
        QFETCH(int, cardPaints);
        MainWindowFixture f;
        ContentView view(f.services());
        QVERIFY(showAndAwaitUpdateCheck(view));
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The banner's QVariantAnimation is paused, so the test sets each frame's time itself.
        auto *transition = view.banner()->findChild<QVariantAnimation *>();
        QVERIFY(transition);
        QCOMPARE(transition->state(), QAbstractAnimation::Running);
        transition->pause();
        PaintCount sidebar(view.sidebar());
        PaintCount pane(view.pane());
        PaintCount card(view.banner()->card());

        // Across these five frames the sidebar and the card may each be painted at most once,
        // however many frames are drawn.
        for (int ms : { 100, 200, 300, 400, 500 }) {
            transition->setCurrentTime(ms);
            view.banner()->repaint();
        }
        QVERIFY(sidebar.count <= 1);
        QVERIFY(card.count <= 1);

        // Counters are reset, so only paints caused by the change and by the 550 ms frame are
        // counted.
        sidebar.count = pane.count = card.count = 0;
        if (change == QLatin1String("dock"))
            view.settings().setTempSettings(view.settings().tempSettings());
        else if (change == QLatin1String("setting"))
            Setting<bool>(Keys::customDockFullWidth, f.defaults).setValue(true);
        else if (change == QLatin1String("tab"))
            view.setSelectedCustomTab(CustomTab::appearance);
        else
            view.banner()->setBanner(BannerLayer::Banner::update);
        transition->setCurrentTime(550);
        view.banner()->repaint();
        QCOMPARE(sidebar.count, sidebarPaints);
        QCOMPARE(pane.count, panePaints);
        QCOMPARE(card.count, cardPaints);

        // Setting the time to the full duration stops the transition; at rest a single repaint
        // paints the sidebar and the card themselves, once each.
        transition->setCurrentTime(transition->duration());
        QCOMPARE(transition->state(), QAbstractAnimation::Stopped);
        QVERIFY(view.showMenuBarMessage());
        sidebar.count = card.count = 0;
        view.banner()->repaint();
        QCOMPARE(sidebar.count, 1);
        QCOMPARE(card.count, 1);
    }

    // Brought back from the task bar, the window shows no banner and asks nothing.
    void onlyShownWindowsCheck()
    {
        MainWindowFixture f;
        ContentView view(f.services());
        QVERIFY(showAndAwaitUpdateCheck(view));
        view.hideBanner();
        QShowEvent restored;
        QSpontaneKeyEvent::setSpontaneous(&restored);
        // As the window system delivers it: sendEvent would make it a program's own.
        qApp->notify(&view, &restored);
        // The restored window stays without a banner, and the scheduler holds only one pending
        // task afterwards.
        QVERIFY(!view.showMenuBarMessage());
        QCOMPARE(f.scheduler.pendingCount(), 1);
    }

    // A reply for a window that has closed is printed and does nothing else.
    void replyAfterTheWindowClosed()
    {
        MainWindowFixture f;
        f.useServiceAt(LoopbackHttpServer::unusedPort());
        CapturedOutput output;
        // The view is made on the heap so it can be deleted while its request to the unused port
        // is still outstanding.
        auto *view = new ContentView(f.services());
        view->show();
        delete view;
        // The refused reply is still printed after deletion, but no beep follows.
        QTRY_COMPARE(output.lines(), QStringList { "Error: Connection refused" });
        QCOMPARE(f.beep.count, 0);
    }
};

VANTREL_TEST(BannerAndUpdateCheckTest)
#include "BannerAndUpdateCheckTest.moc"

/*
 * Drives a shown onboarding through the ShownOnboarding fixture and checks what the flow and its
 * widgets report after each input. Animations only move when a test advances the fixture's
 * scheduler, so the tests advance it or call settle before checking anything drawn or scaled. The
 * flow object keeps the current page, the chosen dock and preset, and the switches, while pages
 * are rebuilt each time they are shown. Settings are written into the fixture's defaults, and the
 * login item and posted notifications are recorded by the fixture, which lets each test read the
 * side effects of its inputs.
 */
#include "onboarding/OnboardingView.h"
#include "OnboardingFixture.h"
#include "items/SettingsKeys.h"
#include "onboarding/ChooseDockPage.h"
#include "onboarding/CinematicText.h"
#include "onboarding/CustomOptionToggle.h"
#include "onboarding/DockCard.h"
#include "onboarding/NewsletterAlert.h"
#include "onboarding/OnboardingFlow.h"
#include "onboarding/OnboardingNavigationBar.h"
#include "onboarding/OnboardingPresetCard.h"
#include "onboarding/PageDots.h"
#include "onboarding/PageTransitionEffect.h"
#include "onboarding/PersonalizePage.h"
#include "onboarding/PresetsPage.h"
#include "onboarding/WelcomePage.h"
#include "support/CapturedOutput.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// How often the threads of this process other than the main one have been
// switched to, Qt's painting pool's included.
qint64 otherThreadsSwitches()
{
    // Reads the Linux per-thread status files: every entry under /proc/self/task is a thread id,
    // and the main thread's id equals the process id. Where that directory does not exist, nothing
    // is listed and the count stays 0.
    const QDir tasks(QStringLiteral("/proc/self/task"));
    const QString main = QString::number(QCoreApplication::applicationPid());
    qint64 switches = 0;
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status(tasks.filePath(task + QStringLiteral("/status")));
        // A thread that ends between the listing and the open fails to open and is skipped. The
        // main thread is left out so that painting on it does not count.
        if (task == main || !status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : status.readAll().split('\n')) {
            // Both voluntary_ctxt_switches and nonvoluntary_ctxt_switches contain this text, so
            // the two kinds are added together. For example, "voluntary_ctxt_switches:\t12" splits
            // at ':' into a last part "\t12", which is trimmed and read as 12.
            if (line.contains("ctxt_switches:"))
                switches += line.split(':').last().trimmed().toLongLong();
        }
    }
    return switches;
}

// Gives titles in the same order as the rows, so a comparison with a QStringList also checks their
// order.
QStringList titles(const QList<CustomOptionToggle *> &rows)
{
    QStringList titles;
    for (const CustomOptionToggle *row : rows)
        titles << row->option().title;
    return titles;
}

// Returns the first row whose title matches exactly, or nullptr if no row matches.
CustomOptionToggle *row(const QList<CustomOptionToggle *> &rows, const QString &title)
{
    for (CustomOptionToggle *row : rows) {
        if (row->option().title == title)
            return row;
    }
    return nullptr;
}

} // namespace

// The pages are numbered Welcome 0, ChooseDock 1, Presets 2 and Personalize 3, as the data tables
// and the named pages used here line up.
class OnboardingViewTest : public QObject {
    Q_OBJECT
private slots:
    // Left open on its first page, the onboarding paints its frames on this
    // thread alone: waking Qt's painting pool for each would cost more than
    // it saves.
    void framesPaintedWithoutThePool()
    {
        ShownOnboarding s;
        // Lets the opening animations run and grabs once before taking the baseline, so work done
        // only on the first paint is not counted.
        s.scheduler.advance(5s);
        QVERIFY(!s.view.grab().isNull());
        const qint64 switches = otherThreadsSwitches();
        for (int frame = 0; frame < 5; ++frame) {
            s.scheduler.advance(500ms);
            QVERIFY(!s.view.grab().isNull());
        }
        // Any thread other than the main one that is switched to during the five frames raises the
        // sum, so an equal count means none of them ran.
        QCOMPARE(otherThreadsSwitches(), switches);
    }

    // The Continue button's look follows its shading and text: muted on the
    // dock choice, "Finish" on the last page, as before on the first again.
    void continueButtonFollowsItsLook()
    {
        ShownOnboarding s;
        QAbstractButton *button = s.view.findChild<OnboardingNavigationBar *>()->continueButton();
        // This first grab is the baseline. The later grabs are compared with it, and with each
        // other, pixel for pixel.
        const QImage first = button->grab().toImage();
        s.goTo(OnboardingFlow::ChooseDock);
        const QImage muted = button->grab().toImage();
        s.goTo(OnboardingFlow::Personalize);
        const QImage finish = button->grab().toImage();
        s.goTo(OnboardingFlow::Welcome);
        QVERIFY(muted != first);
        QVERIFY(finish != first && finish != muted);
        // Back on Welcome the pixels must match the first grab exactly, so the look has to come
        // from the page and not from the states before it.
        QCOMPARE(button->grab().toImage(), first);
    }

    void navigation_data()
    {
        // Each row names a start page, an input and the page expected after it. Continue on page 3
        // is left out because there it finishes the onboarding.
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("to");
        QTest::newRow("welcome: Continue") << 0 << "Continue" << 1;
        QTest::newRow("welcome: Return") << 0 << "Return" << 1;
        QTest::newRow("welcome: Back does nothing") << 0 << "Back" << 0;
        QTest::newRow("welcome: Backspace does nothing") << 0 << "Backspace" << 0;
        QTest::newRow("dock choice: Continue is disabled") << 1 << "Continue" << 1;
        // Return on the dock choice takes the preselected first card, the custom dock, which leads
        // to the presets.
        QTest::newRow("dock choice: Return chooses the card") << 1 << "Return" << 2;
        QTest::newRow("dock choice: Back") << 1 << "Back" << 0;
        QTest::newRow("dock choice: Backspace") << 1 << "Backspace" << 0;
        QTest::newRow("presets: Continue") << 2 << "Continue" << 3;
        QTest::newRow("presets: Return") << 2 << "Return" << 3;
        QTest::newRow("presets: Back") << 2 << "Back" << 1;
        QTest::newRow("presets: Backspace") << 2 << "Backspace" << 1;
        QTest::newRow("personalise: Back") << 3 << "Back" << 2;
        QTest::newRow("personalise: Backspace") << 3 << "Backspace" << 2;
    }

    void navigation()
    {
        QFETCH(int, from);
        QFETCH(QString, input);
        QFETCH(int, to);

        ShownOnboarding o;
        o.goTo(from);
        OnboardingNavigationBar *bar = o.view.navigationBar();
        // Continue and Back are clicked as buttons. Any other input is a key press: Return, or
        // Backspace for everything else.
        if (input == u"Continue")
            QTest::mouseClick(bar->continueButton(), Qt::LeftButton);
        else if (input == u"Back")
            QTest::mouseClick(bar->backButton(), Qt::LeftButton);
        else
            o.pressKey(input == u"Return" ? Qt::Key_Return : Qt::Key_Backspace);
        // The page changes at once, before any animation runs. The dots and the button are checked
        // only after settle, once the transition has finished.
        QCOMPARE(o.flow().currentPage(), to);
        o.settle();
        // The dot of the page now shown has diameter 12.0. Its look, text and enabled state must
        // follow the new page whichever way it was reached.
        QCOMPARE(o.view.navigationBar()->dots()->diameter(to), 12.0);
        QCOMPARE(bar->continueButton()->text(), to == 3 ? QStringLiteral("Finish") : QStringLiteral("Continue"));
        QCOMPARE(bar->continueButton()->isEnabled(), to != 1);
    }

    // The native Dock skips the presets; Back from the last page still shows them.
    void nativeDockSkipsThePresets()
    {
        ShownOnboarding o;
        o.goTo(OnboardingFlow::ChooseDock);
        // The cards come in child order: 0 is the custom dock and 1 is the native Dock.
        const QList<DockCard *> cards = o.page<ChooseDockPage>()->findChildren<DockCard *>();
        QCOMPARE(cards.size(), 2);
        DockCard *native = cards.at(1);
        QCOMPARE(native->content().title, QStringLiteral("Native Dock"));
        o.click(native, native->frame().center().toPoint());
        QCOMPARE(o.flow().appFocus(), QStringLiteral("Native"));
        // Choosing the native Dock moves from page 1 straight to page 3, passing over the presets.
        QCOMPARE(o.flow().currentPage(), OnboardingFlow::Personalize);
        o.settle();
        QVERIFY(o.page<PersonalizePage>());

        // Back from Personalize goes to Presets, page 2, even though that page was skipped on the
        // way forward.
        QTest::mouseClick(o.view.navigationBar()->backButton(), Qt::LeftButton);
        o.settle();
        QVERIFY(o.page<PresetsPage>());
    }

    // Hovering selects a card, leaving it keeps the selection, and Return
    // takes the selected one.
    void pointerSelectsTheCardReturnTakes()
    {
        ShownOnboarding o;
        // The pointer is parked on the navigation bar before the dock page appears, so no card
        // lies under it. Card 0 is therefore selected only by default.
        QTest::mouseMove(o.view.navigationBar());
        o.goTo(OnboardingFlow::ChooseDock);
        const QList<DockCard *> cards = o.page<ChooseDockPage>()->findChildren<DockCard *>();
        QVERIFY(cards.at(0)->isSelected());
        QTest::mouseMove(cards.at(1), cards.at(1)->frame().center().toPoint());
        QCOMPARE(o.flow().selectedDock(), 1);
        // Leaving the card does not undo the selection that hovering made.
        QTest::mouseMove(o.view.navigationBar());
        QCOMPARE(o.flow().selectedDock(), 1);
        QVERIFY(cards.at(1)->isSelected());
        o.pressKey(Qt::Key_Return);
        QCOMPARE(o.flow().appFocus(), QStringLiteral("Native"));
        QCOMPARE(o.flow().currentPage(), OnboardingFlow::Personalize);
    }

    // Where the custom dock cannot run, its card is locked: no hover, no
    // click, no arrows; the native Dock is preselected.
    void lockedCustomDockCard()
    {
        // The false argument makes the custom dock unsupported, as this test's comment describes.
        ShownOnboarding o({}, false);
        // Output is captured before going to the page, because showing it logs the line checked
        // next.
        CapturedOutput output;
        o.goTo(OnboardingFlow::ChooseDock);
        QCOMPARE(output.lines(), QStringList { "macOS 15 is not available" });
        DockCard *locked = o.page<ChooseDockPage>()->findChildren<DockCard *>().first();
        QCOMPARE(locked->content().title, QStringLiteral("Custom Dock (Locked)"));
        QCOMPARE(locked->content().icon, QStringLiteral("lock.circle"));
        QVERIFY(locked->isLocked());
        QCOMPARE(o.flow().selectedDock(), 1);

        o.click(locked, locked->frame().center().toPoint());
        // Both the click and the Left arrow would select card 0. The selection stays at 1 and the
        // page does not change.
        o.pressKey(Qt::Key_Left);
        QCOMPARE(o.flow().selectedDock(), 1);
        QCOMPARE(o.flow().currentPage(), OnboardingFlow::ChooseDock);
        o.pressKey(Qt::Key_Return);
        QCOMPARE(o.flow().appFocus(), QStringLiteral("Native"));
        QCOMPARE(o.flow().currentPage(), OnboardingFlow::Personalize);
    }

    // Finish runs the finishing step once, however often Return comes.
    void returnTwiceOnFinish()
    {
        ShownOnboarding o;
        // The dock choice is set to Custom before finishing. The test then expects one
        // ForceShowDock notification and one login-item write of false, so the second Return adds
        // nothing.
        Setting<QString>(Keys::appFocus, o.defaults).setValue(QStringLiteral("Custom"));
        o.goTo(OnboardingFlow::Personalize);
        o.pressKey(Qt::Key_Return);
        o.pressKey(Qt::Key_Return);
        QCOMPARE(o.postedNames(), QStringList { "ForceShowDock" });
        QCOMPARE(o.loginItems.calls, QList<bool> { false });
        QCOMPARE(Setting<bool>(Keys::finishedSetup, o.defaults).value(), true);
    }

    // A page coming in scales up and fades in while the one going out fades
    // away; both take 1 s, and then the new page is drawn directly.
    void pageTransition()
    {
        ShownOnboarding o;
        QPointer<QWidget> leaving = o.view.currentPage();
        // Moves from Welcome to the dock choice. Without any scheduler advance both pages exist at
        // the same time, which lets each page's effect be read.
        o.flow().continueOrFinishOnboarding();
        QWidget *coming = o.view.currentPage();
        QVERIFY(coming != leaving);
        const auto effect = [](QWidget *page) { return qobject_cast<PageTransitionEffect *>(page->graphicsEffect()); };
        // 512 ms is about half of the 1 s transition. A scale that grows in step with time from 0
        // to 1 would be 0.512 here, inside the 0.03 allowed.
        o.scheduler.advance(512ms);
        QVERIFY(qAbs(effect(coming)->scale() - 0.5) < 0.03);
        QCOMPARE(effect(coming)->opacity(), effect(coming)->scale());
        QVERIFY(qAbs(effect(leaving)->opacity() - 0.5) < 0.03);
        QCOMPARE(effect(leaving)->scale(), 1.0);
        o.settle();
        // The QPointer becomes null once settle has let the old page be deleted. The new page then
        // has its effect removed and is drawn directly.
        QVERIFY(!leaving);
        QVERIFY(!coming->graphicsEffect());
    }

    // Pages are built anew, so their titles play again, while the flow keeps
    // the chosen preset.
    void revisitedPageIsNewButKeepsTheChoice()
    {
        ShownOnboarding o;
        o.goTo(OnboardingFlow::Presets);
        // The card's place among the children differs from the preset number: child 2, Chrome OS,
        // is preset 3, while child 1 gives preset 1.
        OnboardingPresetCard *chromeOS = o.page<PresetsPage>()->findChildren<OnboardingPresetCard *>().at(2);
        QCOMPARE(chromeOS->preset().title, QStringLiteral("Chrome OS"));
        o.click(chromeOS, chromeOS->frame().center().toPoint());
        QCOMPARE(o.flow().selectedPreset(), 3);

        o.goTo(OnboardingFlow::Personalize);
        o.goTo(OnboardingFlow::Presets);
        PresetsPage *again = o.page<PresetsPage>();
        // goTo settles, so after it the title is fully revealed.
        QCOMPARE(again->findChild<CinematicText *>()->opacity(0), 1.0);
        // Switching pages on the flow with no time passing shows a newly built page whose title is
        // back at opacity 0. The chosen preset survives the rebuild all the same.
        o.flow().setCurrentPage(OnboardingFlow::Personalize);
        o.flow().setCurrentPage(OnboardingFlow::Presets);
        QCOMPARE(o.page<PresetsPage>()->findChild<CinematicText *>()->opacity(0), 0.0);
        QCOMPARE(o.flow().selectedPreset(), 3);
    }

    // A card at rest is drawn at 1.03; hovered or selected at 1.03 × 1.03; a
    // click shrinks it to 0.95 for a moment.
    void presetCardScales()
    {
        ShownOnboarding o;
        o.goTo(OnboardingFlow::Presets);
        const QList<OnboardingPresetCard *> cards = o.page<PresetsPage>()->findChildren<OnboardingPresetCard *>();
        OnboardingPresetCard *windows = cards.at(1);
        // At rest, hoverScale × clickScale is 1.0 × 1.03. Hovering raises hoverScale to 1.03,
        // which makes the product about 1.0609.
        QCOMPARE(windows->hoverScale() * windows->clickScale(), 1.03);

        QTest::mouseMove(windows, windows->frame().center().toPoint());
        o.scheduler.advance(300ms);
        QCOMPARE(windows->hoverScale(), 1.03);
        QTest::mouseClick(windows, Qt::LeftButton, {}, windows->frame().center().toPoint());
        QCOMPARE(o.flow().selectedPreset(), 1);
        o.scheduler.advance(100ms);
        // 100 ms after the click, clickScale has dipped below 1.03. By 500 ms it is back.
        QVERIFY(windows->clickScale() < 1.03);
        o.scheduler.advance(400ms);
        QCOMPARE(windows->clickScale(), 1.03);
        QTest::mouseMove(o.view.navigationBar());
        o.scheduler.advance(1s);
        // After the pointer leaves, the card stays at 1.03 because it is now selected. Card 0 is
        // neither hovered nor selected, so it stays at 1.0.
        QCOMPARE(windows->hoverScale(), 1.03);
        QCOMPARE(cards.at(0)->hoverScale(), 1.0);
    }

    void rowsFollowTheDockChoice_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QStringList>("rows");
        // The three dock rows appear only for exactly "Custom". An empty choice and the lowercase
        // "custom" both get the short list, so the match is case-sensitive.
        const QString login = QStringLiteral("Launch Vantrel on Boot");
        const QString newsletter = QStringLiteral("Sign up for our newsletter");
        QTest::newRow("custom dock") << "Custom"
                                     << QStringList { login, "Disable Native Dock (Dock-less mode)",
                                            "Automatically Hide and Show the Dock", newsletter };
        QTest::newRow("native Dock") << "Native" << QStringList { login, newsletter };
        QTest::newRow("no choice") << "" << QStringList { login, newsletter };
        QTest::newRow("exactly Custom") << "custom" << QStringList { login, newsletter };
    }

    void rowsFollowTheDockChoice()
    {
        QFETCH(QString, focus);
        QFETCH(QStringList, rows);
        ShownOnboarding o;
        Setting<QString>(Keys::appFocus, o.defaults).setValue(focus);
        o.goTo(OnboardingFlow::Personalize);
        QCOMPARE(titles(o.rows()), rows);
    }

    // Each showing reads the login item and the native Dock again, dropping
    // what was switched before.
    void rowsShowTheSystemStateAtEachShowing()
    {
        // The fixture entry and the enabled login item form the system state that both rows must
        // show as on.
        ShownOnboarding o({ { QStringLiteral("tilesize"), QStringLiteral("1") } });
        o.loginItems.enabled = true;
        Setting<QString>(Keys::appFocus, o.defaults).setValue(QStringLiteral("Custom"));
        o.goTo(OnboardingFlow::Personalize);
        CustomOptionToggle *login = row(o.rows(), QStringLiteral("Launch Vantrel on Boot"));
        CustomOptionToggle *dockLess = row(o.rows(), QStringLiteral("Disable Native Dock (Dock-less mode)"));
        QVERIFY(login->isOn());
        QVERIFY(dockLess->isOn());

        // Clicking the rows switches the flow's values off, but writes nothing to the login item.
        QTest::mouseClick(login, Qt::LeftButton);
        QTest::mouseClick(dockLess, Qt::LeftButton);
        QVERIFY(!o.flow().launchAtLogin());
        QVERIFY(!o.flow().disableNativeDock());
        QVERIFY(!login->isOn());

        // Showing Personalize again reads the system state afresh, so the switches made before are
        // dropped.
        o.goTo(OnboardingFlow::Presets);
        o.goTo(OnboardingFlow::Personalize);
        QVERIFY(o.flow().launchAtLogin());
        QVERIFY(o.flow().disableNativeDock());
        QVERIFY(row(o.rows(), QStringLiteral("Launch Vantrel on Boot"))->isOn());
        // No login-item write happened: toggling rows and showing the page do not change it.
        QVERIFY(o.loginItems.calls.isEmpty());
    }

    // Auto-hide is written at once, the reserved space to its opposite;
    // showing the page writes neither.
    void autoHideReservesNoSpace()
    {
        ShownOnboarding o;
        Setting<QString>(Keys::appFocus, o.defaults).setValue(QStringLiteral("Custom"));
        o.goTo(OnboardingFlow::Personalize);
        // Showing the page leaves the reserve-space key absent from the defaults.
        QVERIFY(!o.defaults.contains(Keys::customDockReserveScreenSpace.key()));
        CustomOptionToggle *autoHide = row(o.rows(), QStringLiteral("Automatically Hide and Show the Dock"));
        QVERIFY(!autoHide->isOn());

        // Each click writes both keys at once: reveal on hover takes the toggle's new state, and
        // reserve space takes its opposite.
        QTest::mouseClick(autoHide, Qt::LeftButton);
        QCOMPARE(Setting<bool>(Keys::customDockRevealOnHover, o.defaults).value(), true);
        QCOMPARE(Setting<bool>(Keys::customDockReserveScreenSpace, o.defaults).value(), false);
        QVERIFY(autoHide->isOn());
        QTest::mouseClick(autoHide, Qt::LeftButton);
        QCOMPARE(Setting<bool>(Keys::customDockRevealOnHover, o.defaults).value(), false);
        QCOMPARE(Setting<bool>(Keys::customDockReserveScreenSpace, o.defaults).value(), true);
        QVERIFY(!autoHide->isOn());
    }

    void newsletterAlert_data()
    {
        // Each row gives the answer given to the alert, whether the row ends up on, and how many
        // newsletter requests should reach the server.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("rowOn");
        QTest::addColumn<int>("requests");
        QTest::newRow("Sign Up") << "Sign Up" << true << 1;
        QTest::newRow("Cancel") << "Cancel" << false << 0;
        QTest::newRow("Escape counts as Cancel") << "Escape" << false << 0;
        QTest::newRow("closing counts as Cancel") << "close" << false << 0;
    }

    // Switching the row on asks for the address; only "Sign Up" sends it, and
    // the address typed stays for the next time.
    void newsletterAlert()
    {
        QFETCH(QString, answer);
        QFETCH(bool, rowOn);
        QFETCH(int, requests);

        ShownOnboarding o;
        LoopbackHttpServer server;
        // The server gives this success reply to every request it receives.
        server.setReply(200, R"({"message":"Subscribed"})");
        // Pointing the web service at the loopback port sends every request from the onboarding to
        // this server.
        Setting<QString>(Keys::webServiceURL, o.defaults)
            .setValue(QStringLiteral("http://127.0.0.1:%1").arg(server.port()));
        o.goTo(OnboardingFlow::Personalize);
        CustomOptionToggle *newsletter = row(o.rows(), QStringLiteral("Sign up for our newsletter"));
        QTest::mouseClick(newsletter, Qt::LeftButton);
        NewsletterAlert *alert = o.page<PersonalizePage>()->newsletterAlert();
        QVERIFY(alert && alert->isVisible());
        QCOMPARE(alert->windowModality(), Qt::WindowModal);
        // The address is typed before every answer, and the flow keeps it whatever the answer was.
        QTest::keyClicks(alert->emailField(), QStringLiteral("jo+news@example.org"));

        if (answer == u"Escape") {
            QTest::keyClick(alert, Qt::Key_Escape);
        } else if (answer == u"close") {
            alert->close();
        } else {
            for (QAbstractButton *button : alert->findChildren<QAbstractButton *>()) {
                if (button->text() == answer)
                    button->click();
            }
        }
        QVERIFY(!alert->isVisible());
        QCOMPARE(newsletter->isOn(), rowOn);
        QCOMPARE(o.flow().newsletterEmail(), QStringLiteral("jo+news@example.org"));
        // The sign-up request is sent asynchronously, so the check retries for up to 10 s.
        if (requests)
            QTRY_COMPARE_WITH_TIMEOUT(server.requests().size(), requests, 10'000);
        // A request sent after the answer is the only one more.
        QVERIFY(awaitAnswerToLaterRequest(o.api));
        // In the cases that expect 0 requests, waiting for the later request to be answered also
        // gives time for any newsletter request to arrive. The count must still be exactly one
        // more.
        QCOMPARE(server.requests().size(), requests + 1);
        // The last request must be the later one, by its path.
        QCOMPARE(server.requests().last().path, QByteArray("/vantrel/api/later.php"));

        // After a cancel the row stays off. Switching it on again reopens the alert with the
        // address typed before.
        if (!rowOn) {
            QTest::mouseClick(newsletter, Qt::LeftButton);
            QTRY_VERIFY(o.page<PersonalizePage>()->newsletterAlert());
            QCOMPARE(o.page<PersonalizePage>()->newsletterAlert()->emailField()->text(),
                QStringLiteral("jo+news@example.org"));
        }
    }
};

VANTREL_TEST(OnboardingViewTest)
#include "OnboardingViewTest.moc"

/*
 * Tests OnboardingFlow, the state behind the onboarding pages, through fake services. The services
 * are defaults, a shell answering Dock reads, login items, notifications and a scheduler for fake
 * time. Each test drives the flow's public calls in the order the pages would: page changes, dock
 * choice by key, preset clicks, loading the personalise state, and finishing. It then checks what
 * reached the defaults, the shell, login items and posted notifications. Reads of the native Dock
 * run on background work. So tests call finishBackgroundWork, or hold the shell with HeldDock, to
 * decide whether the flow's next step sees the answer yet. Newsletter sign-ups go to a loopback
 * HTTP server.
 */
#include "onboarding/OnboardingFlow.h"
#include "OnboardingFixture.h"
#include "items/CustomDockPresets.h"
#include "items/SettingsKeys.h"
#include "native/DockCommandLine.h"
#include "support/CapturedOutput.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestRegistry.h"

#include <QMutex>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <memory>
#include <utility>

using namespace std::chrono_literals;

namespace {

// A native Dock with some preferences of its own, which Dock-less mode keeps.
const QMap<QString, QString> customisedDock { { QStringLiteral("tilesize"), QStringLiteral("48") },
    { QStringLiteral("orientation"), QStringLiteral("left") }, { QStringLiteral("mineffect"), QStringLiteral("scale") },
    { QStringLiteral("largesize"), QStringLiteral("100") }, { QStringLiteral("magnification"), QStringLiteral("1") } };

// That Dock in Dock-less mode: what was read stays, only Dock-less mode's
// fields change.
DockTempSettings customisedDockLess()
{
    // Read values that Dock-less mode leaves alone: largesize becomes magnificationSize and
    // mineffect becomes minimizeEffect. The read tilesize (48) and orientation (left) are replaced
    // below.
    DockTempSettings settings;
    settings.magnificationSize = 100;
    settings.minimizeEffect = QStringLiteral("scale");
    // A size of 1 is also what the flow reads back as Dock-less; see
    // personalizeStateComesFromTheSystem.
    settings.dockSize = 1;
    settings.dockPosition = QStringLiteral("right");
    settings.magnification = false;
    settings.autoHideDock = true;
    settings.disableDock = true;
    return settings;
}

const CustomDockPreset &preset(const QString &title)
{
    // Linear search by title; the first preset with that title is returned.
    for (const CustomDockPreset &preset : CustomDockPresets::all()) {
        if (preset.title == title)
            return preset;
    }
    // qFatal ends the process, so no value is returned when no preset has that title.
    qFatal("no preset %s", qPrintable(title));
}

int storedCustomDockKeys(const UserDefaults &defaults)
{
    int count = 0;
    for (const Keys::KeyInfo &key : Keys::customDockKeys())
        count += defaults.contains(key.name) ? 1 : 0;
    return count;
}

// A native Dock answering from a table, whose shell runs off the GUI thread
// wait until released. Runs on the GUI thread go through and are counted.
class HeldDock {
public:
    // Locks the mutex at construction, on the constructing thread, so background runs block at
    // once. Only release() on that same thread unlocks it.
    HeldDock(FakeShellRunner &shell, const QMap<QString, QString> &values)
        : m_shell(shell)
    {
        m_held.lock();
        m_shell.setHandler([this, reads = fakeDockReads(values)](const QString &command) {
            // Runs on the GUI thread are counted instead of held, so a test can check that the
            // flow never reads the Dock there.
            if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
                m_guiThreadRuns.ref();
            } else {
                // Locking and at once unlocking makes a worker wait until release(), then lets
                // every later worker through too.
                m_held.lock();
                m_held.unlock();
            }
            return reads(command);
        });
    }

    ~HeldDock()
    {
        // The order matters. Releasing lets held workers finish, and waiting for the pool ensures
        // none is still inside the handler. Only then is the handler, which captures this,
        // cleared.
        release();
        QThreadPool::globalInstance()->waitForDone();
        m_shell.setHandler({});
    }

    void release()
    {
        // std::exchange makes a second release(), such as the destructor's after an explicit one,
        // a no-op instead of unlocking twice.
        if (std::exchange(m_isHeld, false))
            m_held.unlock();
    }

    int guiThreadRuns() const { return m_guiThreadRuns.loadRelaxed(); }

private:
    FakeShellRunner &m_shell;
    QMutex m_held;
    bool m_isHeld = true;
    // Incremented in the handler and read from the test, so it is an atomic read with a relaxed
    // load.
    QAtomicInt m_guiThreadRuns;
};

QString origin(const LoopbackHttpServer &server)
{
    // The base URL the flow posts to, on the loopback interface at the server's chosen port.
    return QStringLiteral("http://127.0.0.1:%1").arg(server.port());
}

} // namespace

class OnboardingFlowTest : public QObject {
    Q_OBJECT
private slots:
    void finishingStep_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("dockLess");
        QTest::addColumn<bool>("launchAtLogin");
        QTest::addColumn<QString>("notification");
        QTest::addColumn<bool>("customDock");
        QTest::addColumn<bool>("appliesDockLess");
        // Columns after focus: Dock-less switch, launch at login, expected notification, stored
        // custom-dock flag, and whether the Dock-less command is run.
        QTest::newRow("custom dock") << "Custom" << false << false << "ForceShowDock" << true << false;
        QTest::newRow("custom dock, Dock-less, at login")
            << "Custom" << true << true << "ForceShowDock" << true << true;
        QTest::newRow("native Dock") << "Native" << false << true << "ForceDisableDock" << false << false;
        // Hiding the one dock the user chose would leave none.
        QTest::newRow("native Dock is never hidden")
            << "Native" << true << false << "ForceDisableDock" << false << false;
        // An empty focus finishes as the custom dock does.
        QTest::newRow("no choice stored counts as custom") << "" << false << true << "ForceShowDock" << true << false;
    }

    void finishingStep()
    {
        QFETCH(QString, focus);
        QFETCH(bool, dockLess);
        QFETCH(bool, launchAtLogin);
        QFETCH(QString, notification);
        QFETCH(bool, customDock);
        QFETCH(bool, appliesDockLess);

        OnboardingFixture f(customisedDock);
        // Login items start opposite to the requested value, so a finish that made no call would
        // fail.
        f.loginItems.enabled = !launchAtLogin;
        Setting<QString>(Keys::appFocus, f.defaults).setValue(focus);
        // The custom-dock flag starts opposite to the expected value, so the finish must write it.
        Setting<bool>(Keys::customDock, f.defaults).setValue(!customDock);
        OnboardingFlow flow(f.services());
        flow.setCurrentPage(OnboardingFlow::Personalize);
        flow.loadPersonalizeState();
        flow.setDisableNativeDock(dockLess);
        flow.setLaunchAtLogin(launchAtLogin);
        // Lets the Dock read finish, then clears the shell so only the finishing step's commands
        // are compared.
        finishBackgroundWork();
        f.shell.clear();

        flow.continueOrFinishOnboarding();
        QCOMPARE(f.postedNames(), QStringList { notification });
        QCOMPARE(Setting<bool>(Keys::customDock, f.defaults).value(), customDock);
        QCOMPARE(Setting<bool>(Keys::finishedSetup, f.defaults).value(), true);
        QCOMPARE(f.loginItems.calls, QList<bool> { launchAtLogin });
        QCOMPARE(f.loginItems.enabled, launchAtLogin);

        QStringList applied;
        if (appliesDockLess)
            applied << DockCommandLine::applyCommand(customisedDockLess());
        finishBackgroundWork();
        QCOMPARE(f.shell.commands(), applied);
    }

    // Return held down or pressed twice must not apply everything again.
    void finishingStepRunsOnce()
    {
        OnboardingFixture f;
        Setting<QString>(Keys::appFocus, f.defaults).setValue(QStringLiteral("Custom"));
        OnboardingFlow flow(f.services());
        flow.setCurrentPage(OnboardingFlow::Personalize);
        flow.setDisableNativeDock(true);
        flow.continueOrFinishOnboarding();
        // The flag is cleared before the second call. Since it stays false, the second call wrote
        // nothing.
        Setting<bool>(Keys::finishedSetup, f.defaults).setValue(false);
        flow.continueOrFinishOnboarding();
        QVERIFY(flow.hasFinished());
        QCOMPARE(f.postedNames(), QStringList { "ForceShowDock" });
        QCOMPARE(f.loginItems.calls.size(), 1);
        finishBackgroundWork();
        // Exactly one defaults write reaches the shell, though the finish was requested twice.
        QCOMPARE(f.shell.commands().filter(QStringLiteral("defaults write")).size(), 1);
        QCOMPARE(Setting<bool>(Keys::finishedSetup, f.defaults).value(), false);
    }

    void pagesStayInRange()
    {
        OnboardingFixture f;
        OnboardingFlow flow(f.services());
        // Going back from the first page stays there.
        flow.goToPreviousPage();
        QCOMPARE(flow.currentPage(), 0);
        // Setting page 4 and then −1 must leave the flow on page 0.
        flow.setCurrentPage(4);
        flow.setCurrentPage(-1);
        QCOMPARE(flow.currentPage(), 0);
        // Each continue moves one page and never finishes before the last page.
        for (int page = 1; page < OnboardingFlow::totalPages; ++page) {
            flow.continueOrFinishOnboarding();
            QCOMPARE(flow.currentPage(), page);
        }
        QVERIFY(!flow.hasFinished());
    }

    void dockChoiceKeys_data()
    {
        QTest::addColumn<bool>("supported");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("page");
        using Keys = QList<int>;
        // Return takes the selected card. The custom dock leads to page 2, the native Dock to page
        // 3.
        QTest::newRow("Return chooses the custom dock") << true << Keys { Qt::Key_Return } << "Custom" << 2;
        QTest::newRow("Right, Return chooses the native Dock")
            << true << Keys { Qt::Key_Right, Qt::Key_Return } << "Native" << 3;
        QTest::newRow("no wrap to the right")
            << true << Keys { Qt::Key_Right, Qt::Key_Right, Qt::Key_Return } << "Native" << 3;
        QTest::newRow("no wrap to the left") << true << Keys { Qt::Key_Left, Qt::Key_Return } << "Custom" << 2;
        QTest::newRow("back to the custom dock")
            << true << Keys { Qt::Key_Right, Qt::Key_Left, Qt::Key_Return } << "Custom" << 2;
        // Backspace goes back to page 0 without storing a focus.
        QTest::newRow("Backspace to the welcome page") << true << Keys { Qt::Key_Backspace } << "" << 0;
        QTest::newRow("other keys do nothing")
            << true << Keys { Qt::Key_Space, Qt::Key_Escape, Qt::Key_Enter } << "" << 1;
        // With the custom dock unsupported, the selection starts on the native Dock and the arrows
        // cannot move it.
        QTest::newRow("locked: Return chooses the native Dock") << false << Keys { Qt::Key_Return } << "Native" << 3;
        QTest::newRow("locked: the arrows do nothing")
            << false << Keys { Qt::Key_Left, Qt::Key_Left, Qt::Key_Return } << "Native" << 3;
    }

    void dockChoiceKeys()
    {
        QFETCH(bool, supported);
        QFETCH(QList<int>, keys);
        QFETCH(QString, focus);
        QFETCH(int, page);

        OnboardingFixture f({}, supported);
        OnboardingFlow flow(f.services());
        flow.setCurrentPage(OnboardingFlow::ChooseDock);
        CapturedOutput output;
        flow.checkCustomDockAvailability();
        // The availability check prints exactly one line, whichever way it goes.
        QCOMPARE(output.lines(), QStringList { supported ? "macOS 15 is available" : "macOS 15 is not available" });
        QCOMPARE(flow.isCustomDockLocked(), !supported);
        // Selection index 0 is the custom dock and 1 the native Dock.
        QCOMPARE(flow.selectedDock(), supported ? 0 : 1);

        for (int key : keys)
            flow.handleOnboardingKeyDown(key);
        QCOMPARE(flow.appFocus(), focus);
        QCOMPARE(flow.currentPage(), page);
    }

    // Each card writes its own column, "CustomDock" included; only the
    // onboarding's Chrome OS look stores the backdrop shape "Circle".
    void presetWritesItsColumn_data()
    {
        QTest::addColumn<QString>("title");
        // The number of custom-dock keys the preset stores into fresh defaults.
        QTest::addColumn<int>("keys");
        QTest::addColumn<QString>("backdropShape");
        QTest::newRow("macOS") << "macOS" << 30 << "square";
        QTest::newRow("Windows") << "Windows" << 39 << "square";
        QTest::newRow("Chrome OS") << "Chrome OS" << 40 << "Circle";
        QTest::newRow("Vantrel") << "Vantrel" << 39 << "square";
    }

    void presetWritesItsColumn()
    {
        QFETCH(QString, title);
        QFETCH(int, keys);
        QFETCH(QString, backdropShape);

        OnboardingFixture f;
        OnboardingFlow flow(f.services());
        const CustomDockPreset &card = preset(title);
        flow.selectPreset(card);
        QCOMPARE(storedCustomDockKeys(f.defaults), keys);
        QCOMPARE(Setting<bool>(Keys::customDock, f.defaults).value(), true);
        QCOMPARE(Setting<QString>(Keys::customDockIconHoverBackdropShape, f.defaults).value(), backdropShape);
        QCOMPARE(flow.selectedPreset(), card.number);
        QVERIFY(flow.isClicked(card.number));
        // The clicked mark clears within 100 ms of fake time.
        f.scheduler.advance(100ms);
        QVERIFY(!flow.isClicked(card.number));
        // Selecting a preset posts no notification.
        QCOMPARE(f.postedNames(), QStringList());
    }

    // The last click wins for every key it writes; the others keep the earlier look.
    void lastPresetClickWins()
    {
        OnboardingFixture f;
        OnboardingFlow flow(f.services());
        flow.selectPreset(preset(QStringLiteral("Chrome OS")));
        f.scheduler.advance(50ms);
        flow.selectPreset(preset(QStringLiteral("Windows")));
        f.scheduler.advance(50ms);
        // A new click moves the clicked mark at once: Chrome OS (3) loses it once Windows (1) is
        // clicked.
        QVERIFY(!flow.isClicked(3));
        QVERIFY(flow.isClicked(1));
        flow.selectPreset(preset(QStringLiteral("macOS")));
        f.scheduler.advance(50ms);
        QVERIFY(!flow.isClicked(1));
        QVERIFY(flow.isClicked(0));
        f.scheduler.advance(50ms);
        QVERIFY(!flow.isClicked(0));

        QCOMPARE(flow.selectedPreset(), 0);
        // These values come from the macOS card, the last click. The Circle shape below is still
        // Chrome OS's, because neither later card overwrote it.
        QCOMPARE(Setting<bool>(Keys::customDockShowTime, f.defaults).value(), false);
        QCOMPARE(Setting<double>(Keys::customDockIconSize, f.defaults).value(), 64.0);
        QCOMPARE(Setting<QString>(Keys::customDockTimeFontWeight, f.defaults).value(), QStringLiteral("Light"));
        QCOMPARE(Setting<bool>(Keys::customDockColonInsteadOfDot, f.defaults).value(), true);
        QCOMPARE(Setting<double>(Keys::customDockTimeLetterSpacing, f.defaults).value(), 1.0);
        QCOMPARE(
            Setting<QString>(Keys::customDockIconHoverBackdropShape, f.defaults).value(), QStringLiteral("Circle"));
    }

    void personalizeStateComesFromTheSystem_data()
    {
        QTest::addColumn<std::optional<QString>>("tileSize");
        QTest::addColumn<bool>("loginItem");
        QTest::addColumn<bool>("dockLess");
        using T = std::optional<QString>;
        // A tile size of 1, written as "1" or "1.0", reads as Dock-less. 1.5, or no size at all,
        // does not.
        QTest::newRow("Dock-less size") << T("1") << true << true;
        QTest::newRow("Dock-less size with a fraction") << T("1.0") << false << true;
        QTest::newRow("a small Dock") << T("1.5") << false << false;
        QTest::newRow("no size stored") << T() << true << false;
    }

    void personalizeStateComesFromTheSystem()
    {
        QFETCH(std::optional<QString>, tileSize);
        QFETCH(bool, loginItem);
        QFETCH(bool, dockLess);

        QMap<QString, QString> dock;
        if (tileSize)
            dock.insert(QStringLiteral("tilesize"), *tileSize);
        OnboardingFixture f(dock);
        f.loginItems.enabled = loginItem;
        OnboardingFlow flow(f.services());
        // Both switches start opposite to the system, so the load must overwrite them.
        flow.setLaunchAtLogin(!loginItem);
        flow.setDisableNativeDock(!dockLess);
        flow.loadPersonalizeState();
        finishBackgroundWork();
        QCOMPARE(flow.launchAtLogin(), loginItem);
        QCOMPARE(flow.disableNativeDock(), dockLess);
    }

    // The Dock is read off the GUI thread: until it answers, the switch shows
    // it as last read (nothing yet: off); the answer sets it unless the user
    // has flipped it meanwhile.
    void dockIsReadOffTheGuiThread_data()
    {
        QTest::addColumn<QString>("tileSize");
        QTest::addColumn<bool>("flipBeforeTheAnswer");
        QTest::addColumn<bool>("dockLess");
        QTest::newRow("the answer sets the switch") << "1" << false << true;
        QTest::newRow("the answer keeps it off") << "48" << false << false;
        QTest::newRow("a flip before the answer is kept") << "48" << true << true;
    }

    void dockIsReadOffTheGuiThread()
    {
        QFETCH(QString, tileSize);
        QFETCH(bool, flipBeforeTheAnswer);
        QFETCH(bool, dockLess);

        OnboardingFixture f;
        f.loginItems.enabled = true;
        HeldDock dock(f.shell, { { QStringLiteral("tilesize"), tileSize } });
        OnboardingFlow flow(f.services());
        QSignalSpy changes(&flow, &OnboardingFlow::personalizeStateChanged);
        flow.loadPersonalizeState();
        // No shell run has happened on the GUI thread. The Dock answer is still held, but login
        // items are already read.
        QCOMPARE(dock.guiThreadRuns(), 0);
        QVERIFY(flow.launchAtLogin());
        QVERIFY(!flow.disableNativeDock());
        // One change signal is sent before the Dock answers, carrying the login item and the last
        // Dock state.
        QCOMPARE(changes.size(), 1);
        if (flipBeforeTheAnswer)
            flow.setDisableNativeDock(true);

        dock.release();
        finishBackgroundWork();
        QCOMPARE(flow.disableNativeDock(), dockLess);
        // The read tile size also lands in the flow's Dock settings.
        QCOMPARE(flow.dockSettings().tempSettings().dockSize, tileSize.toDouble());
        QCOMPARE(dock.guiThreadRuns(), 0);
    }

    // Showing the page again starts from what the last read found; a flip
    // off before the new answer stays off.
    void aNewShowingStartsFromTheLastRead()
    {
        const QMap<QString, QString> dockLess { { QStringLiteral("tilesize"), QStringLiteral("1") } };
        OnboardingFixture f(dockLess);
        OnboardingFlow flow(f.services());
        flow.loadPersonalizeState();
        finishBackgroundWork();
        QVERIFY(flow.disableNativeDock());

        // A new HeldDock replaces the handler, so the second load's read waits.
        HeldDock dock(f.shell, dockLess);
        flow.loadPersonalizeState();
        // Until the new answer arrives, the switch keeps what the first read found.
        QVERIFY(flow.disableNativeDock());
        flow.setDisableNativeDock(false);
        dock.release();
        finishBackgroundWork();
        QVERIFY(!flow.disableNativeDock());
    }

    // Finishing before the Dock has answered, the flow gone with the
    // onboarding, still writes Dock-less mode over what is read, not over
    // defaults.
    void finishingBeforeTheAnswerKeepsTheDock()
    {
        OnboardingFixture f;
        HeldDock dock(f.shell, customisedDock);
        Setting<QString>(Keys::appFocus, f.defaults).setValue(QStringLiteral("Custom"));
        auto flow = std::make_unique<OnboardingFlow>(f.services());
        flow->setCurrentPage(OnboardingFlow::Personalize);
        flow->loadPersonalizeState();
        flow->setDisableNativeDock(true);
        flow->continueOrFinishOnboarding();
        // The flow is destroyed while the read is still held, before any answer.
        flow.reset();

        dock.release();
        finishBackgroundWork();
        QCOMPARE(f.shell.commands().filter(QStringLiteral("defaults write")).size(), 1);
        // The write uses the values read from the Dock, so tilesize and orientation are replaced
        // while mineffect and largesize stay.
        QCOMPARE(f.shell.commands().last(), DockCommandLine::applyCommand(customisedDockLess()));
    }

    // The address goes out as typed, each character intact; the reply's
    // message is not used.
    void newsletterSendsTheAddressAsTyped_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("empty") << "" << QByteArray("email=");
        // Percent-encoding: + becomes %2B and @ becomes %40.
        QTest::newRow("plus and at sign") << "jo+news@example.org" << QByteArray("email=jo%2Bnews%40example.org");
        // Blanks, & and = are encoded, not trimmed or taken as form separators.
        QTest::newRow("blanks and ampersand kept") << " a&b=c " << QByteArray("email=%20a%26b%3Dc%20");
    }

    void newsletterSendsTheAddressAsTyped()
    {
        QFETCH(QString, email);
        QFETCH(QByteArray, body);

        OnboardingFixture f;
        LoopbackHttpServer server;
        server.setReply(200, R"({"message":"Subscribed"})");
        Setting<QString>(Keys::webServiceURL, f.defaults).setValue(origin(server));
        OnboardingFlow flow(f.services());
        flow.setNewsletter(true);
        flow.setNewsletterEmail(email);
        CapturedOutput output;
        flow.subscribeToNewsletter();
        QTRY_COMPARE(server.requests().size(), 1);
        const LoopbackHttpServer::Request request = server.requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QByteArray("/vantrel/api/appSubscribe.php"));
        QCOMPARE(request.headers.value("content-type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(request.body, body);
        // The subscription's reply is handled before this later request's answer, so the checks
        // below see its effect.
        QVERIFY(awaitAnswerToLaterRequest(f.api));
        QCOMPARE(output.lines(), QStringList());
        // A successful reply's message is not stored.
        QCOMPARE(flow.newsletterResponseMessage(), QString());
        QVERIFY(flow.newsletter());
    }

    void failedSignUpIsOnlyPrinted_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("line");
        // A failed sign-up prints one line, which also becomes the response message. The
        // newsletter switch stays on.
        QTest::newRow("server error") << 500 << QByteArray() << "Error: The server answered with status 500.";
        QTest::newRow("no message") << 200 << QByteArray("[]") << "Error: The answer holds no message.";
    }

    void failedSignUpIsOnlyPrinted()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, line);

        OnboardingFixture f;
        LoopbackHttpServer server;
        server.setReply(status, reply);
        Setting<QString>(Keys::webServiceURL, f.defaults).setValue(origin(server));
        OnboardingFlow flow(f.services());
        flow.setNewsletter(true);
        CapturedOutput output;
        flow.subscribeToNewsletter();
        QTRY_COMPARE(output.lines(), QStringList { line });
        QCOMPARE(flow.newsletterResponseMessage(), line);
        QVERIFY(flow.newsletter());
    }

    // Nothing listens: the failure arrives after the onboarding is gone and
    // is printed all the same.
    void failureAfterTheOnboardingIsGoneIsStillPrinted()
    {
        OnboardingFixture f;
        quint16 closedPort = 0;
        {
            LoopbackHttpServer server;
            // The server is destroyed at the end of the block, so its port is closed and the
            // connection fails.
            closedPort = server.port();
        }
        Setting<QString>(Keys::webServiceURL, f.defaults)
            .setValue(QStringLiteral("http://127.0.0.1:%1").arg(closedPort));
        auto flow = std::make_unique<OnboardingFlow>(f.services());
        CapturedOutput output;
        flow->subscribeToNewsletter();
        // The flow is destroyed before the failure arrives, yet the error line is still printed
        // once.
        flow.reset();
        QTRY_COMPARE(output.lines().size(), 1);
        QVERIFY(output.lines().first().startsWith(QStringLiteral("Error: ")));
    }
};

VANTREL_TEST(OnboardingFlowTest)
#include "OnboardingFlowTest.moc"

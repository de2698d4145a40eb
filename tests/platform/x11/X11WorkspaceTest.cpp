/*
 * Drives X11Workspace against a live X server, using xmessage clients as test programs, and checks
 * the applications it reports. Clients are found through the shared client list by their WM_CLASS
 * instance. Desktop entries written into temporary folders give a client an identity, a path and
 * an icon. Request sequence numbers on the shared connection prove that reads are answered from
 * the event-fed list without asking the server. Stacking order shows how activation raises the
 * windows. Every case waits with a timeout, because window managers answer asynchronously.
 */
#include "platform/x11/X11ClientConnection.h"
#include "platform/x11/X11ClientList.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11WindowList.h"
#include "platform/x11/X11Workspace.h"
#include "support/TestRegistry.h"
#include "support/X11Stacking.h"
#include "support/X11TestClient.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace {

using namespace X11Stacking;

// One limit for every wait on the window manager, generous enough for slow servers.
constexpr int windowTimeoutMs = 10'000;

// Starts an xmessage whose WM_CLASS instance is `name`; its class is "Xmessage".
void startMessage(QProcess &process, const QString &name)
{
    // A fixed geometry places each window at a known spot; the final argument is the text shown,
    // here the name again.
    process.start(QStringLiteral("xmessage"), {QStringLiteral("-name"), name, QStringLiteral("-geometry"),
                                               QStringLiteral("300x100+100+100"), name});
}

// Returns the first listed client whose instance matches, or XCB_WINDOW_NONE once none does, so
// callers can poll for it.
xcb_window_t windowNamed(const QString &instance)
{
    for (const X11Client &client : clientList().clients()) {
        if (client.instance == instance)
            return client.window;
    }
    return XCB_WINDOW_NONE;
}

// The sequence number of a request sent now: two of them tell how many
// requests went out on the program's connection in between.
uint32_t nextRequest()
{
    X11Connection *connection = X11Connection::shared();
    // A no-operation request costs nothing on the server but takes the next sequence number.
    const uint32_t sequence = xcb_no_operation(connection->connection()).sequence;
    // Flushing sends the no-op at once, so later requests cannot be counted as sent before it.
    connection->flush();
    return sequence;
}

// The managed windows of every client, as the window manager lists them.
int clientWindowCount()
{
    X11Connection *connection = X11Connection::shared();
    xcb_ewmh_get_windows_reply_t list;
    // Asks the window manager's root property; when the reply fails the count is −1, which never
    // equals a real count.
    if (!xcb_ewmh_get_client_list_reply(connection->ewmh(),
                                        xcb_ewmh_get_client_list(connection->ewmh(), connection->screenNumber()), &list,
                                        nullptr))
        return -1;
    const int count = int(list.windows_len);
    // The reply owns its window array, which is freed here once its length is taken.
    xcb_ewmh_get_windows_reply_wipe(&list);
    return count;
}

} // namespace

class X11WorkspaceTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Without a display or xmessage every case would fail for reasons outside the code under
        // test, so the whole class is skipped.
        if (!X11Connection::shared())
            QSKIP("no X display");
        if (QStandardPaths::findExecutable(QStringLiteral("xmessage")).isEmpty())
            QSKIP("xmessage is not installed");
    }

    void clientWithDesktopEntry()
    {
        QTemporaryDir applications;
        const QString iconPath = applications.filePath(QStringLiteral("icon.png"));
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(Qt::magenta);
        QVERIFY(image.save(iconPath));
        const QString entryPath = applications.filePath(QStringLiteral("org.vantrel.Probe.desktop"));
        QFile entry(entryPath);
        QVERIFY(entry.open(QIODevice::WriteOnly));
        // StartupWMClass names the instance passed with -name, so the launched window is matched
        // to this entry and not to the plain Xmessage client.
        entry.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=Vantrel Probe\nIcon=%1\n"
                                   "Exec=xmessage -name vantrelprobe -geometry 300x100+50+50 \"probe window\"\n"
                                   "StartupWMClass=vantrelprobe\n")
                        .arg(iconPath)
                        .toUtf8());
        entry.close();

        // Only the temporary folder is searched, so this entry is the only one the workspace
        // knows.
        X11Workspace workspace(&clientList(), DesktopEntries({applications.path()}));
        QSignalSpy changed(&workspace, &Workspace::applicationsChanged);
        QVERIFY(named(workspace, QStringLiteral("Vantrel Probe")).isEmpty());

        // Another client of the same program and class, without an entry, mapped
        // first; neither tells its process id, so only WM_CLASS tells them apart.
        QProcess other;
        other.start(QStringLiteral("xmessage"), {QStringLiteral("-name"), QStringLiteral("otherprobe"),
                                                 QStringLiteral("other window")});
        QVERIFY(other.waitForStarted());
        // The other client must be listed before the launch, so the probe's window arrives second
        // and must be told apart from it.
        QTRY_COMPARE_WITH_TIMEOUT(named(workspace, QStringLiteral("Xmessage")).size(), 1, windowTimeoutMs);

        QVERIFY(workspace.launch(QStringLiteral("org.vantrel.Probe")));
        QTRY_COMPARE_WITH_TIMEOUT(named(workspace, QStringLiteral("Vantrel Probe")).size(), 1, windowTimeoutMs);
        // Both clients have the class Xmessage, yet the probe's window went to the entry, leaving
        // one application still named Xmessage.
        QCOMPARE(named(workspace, QStringLiteral("Xmessage")).size(), 1);
        other.kill();
        QVERIFY(other.waitForFinished());
        QTRY_VERIFY_WITH_TIMEOUT(named(workspace, QStringLiteral("Xmessage")).isEmpty(), windowTimeoutMs);
        // At least one change signal came while clients appeared and went.
        QVERIFY(!changed.isEmpty());
        const RunningApplication probe = named(workspace, QStringLiteral("Vantrel Probe")).constFirst();
        QCOMPARE(probe.bundleIdentifier, std::optional<QString>(QStringLiteral("org.vantrel.Probe")));
        QCOMPARE(probe.bundlePath, std::optional<QString>(entryPath));
        QVERIFY(probe.isRegular());
        QVERIFY(!probe.icon.isNull());
        // A second read gives an icon with the same cache key, so the icon is not rebuilt on every
        // read.
        QCOMPARE(named(workspace, QStringLiteral("Vantrel Probe")).constFirst().icon.cacheKey(), probe.icon.cacheKey());

        // Launching or opening a running application activates it instead of
        // starting it again: no new window appears.
        const int windows = clientWindowCount();
        QVERIFY(workspace.launch(QStringLiteral("org.vantrel.Probe")));
        // value_or keeps the comparison valid while no application is frontmost yet.
        QTRY_COMPARE_WITH_TIMEOUT(workspace.frontmostApplication().value_or(RunningApplication()).localizedName,
                                  std::optional<QString>(QStringLiteral("Vantrel Probe")), windowTimeoutMs);
        std::optional<QString> openError;
        workspace.openApplication(entryPath, [&](const QString &error) { openError = error; });
        QTRY_VERIFY_WITH_TIMEOUT(openError.has_value(), windowTimeoutMs);
        // The callback reports success with an empty error string.
        QCOMPARE(*openError, QString());
        // Time is what is tested: no window of a second start turns up a while after.
        QTest::qWait(300);
        QCOMPARE(clientWindowCount(), windows);
        QCOMPARE(named(workspace, QStringLiteral("Vantrel Probe")).size(), 1);

        QVERIFY(workspace.hide(probe));
        // value(0) returns a default entry while the list is empty, so the wait keeps going.
        QTRY_VERIFY_WITH_TIMEOUT(named(workspace, QStringLiteral("Vantrel Probe")).value(0).hidden, windowTimeoutMs);
        QVERIFY(workspace.unhide(probe));
        // Falls back to the probe read earlier if the list is briefly empty.
        QTRY_VERIFY_WITH_TIMEOUT(!named(workspace, QStringLiteral("Vantrel Probe")).value(0, probe).hidden,
                                 windowTimeoutMs);

        QVERIFY(workspace.terminate(probe));
        QTRY_VERIFY_WITH_TIMEOUT(named(workspace, QStringLiteral("Vantrel Probe")).isEmpty(), windowTimeoutMs);
        // Once the application has gone, hiding it fails.
        QVERIFY(!workspace.hide(probe));
    }

    void clientWithoutDesktopEntry()
    {
        // An empty list of folders means no client can be matched to an entry.
        X11Workspace workspace(&clientList(), DesktopEntries(QStringList()));
        QProcess client;
        client.start(QStringLiteral("xmessage"), {QStringLiteral("-name"), QStringLiteral("plainprobe"),
                                                  QStringLiteral("no entry")});
        QVERIFY(client.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(named(workspace, QStringLiteral("Xmessage")).size(), 1, windowTimeoutMs);
        const RunningApplication app = named(workspace, QStringLiteral("Xmessage")).constFirst();
        // Without an entry the application has no bundle identifier and no bundle path.
        QVERIFY(!app.bundleIdentifier);
        QVERIFY(!app.bundlePath);

        client.kill();
        QVERIFY(client.waitForFinished());
        QTRY_VERIFY_WITH_TIMEOUT(named(workspace, QStringLiteral("Xmessage")).isEmpty(), windowTimeoutMs);
    }

    // The list follows a real client through its life, told by events; in
    // between, reading it sends nothing to the server.
    void theListFollowsAClientWithoutAsking()
    {
        X11ClientList &list = clientList();
        X11Workspace workspace(&list, DesktopEntries(QStringList()));
        X11WindowList windows(list);
        const X11Atoms &atoms = list.atoms();
        QProcess client;
        startMessage(client, QStringLiteral("lifeprobe"));
        QVERIFY(client.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(windowNamed(QStringLiteral("lifeprobe")) != XCB_WINDOW_NONE, windowTimeoutMs);
        const xcb_window_t window = windowNamed(QStringLiteral("lifeprobe"));
        // The new window must be active before the count starts, or the activation traffic could
        // fall inside it.
        QTRY_COMPARE_WITH_TIMEOUT(list.activeWindow(), window, windowTimeoutMs);

        // Between this no-op and the next, the loop's reads must send nothing.
        const uint32_t before = nextRequest();
        // A hundred rounds of all three reads; any read that asked the server would add to the
        // count.
        for (int second = 0; second < 100; ++second) {
            QVERIFY(!workspace.runningApplications().isEmpty());
            QVERIFY(workspace.frontmostApplication().has_value());
            QVERIFY(!windows.onScreenWindows().isEmpty());
        }
        // Time is what is tested: nothing a read might have put off goes out a while after.
        QTest::qWait(300);
        // The second no-op takes the sequence number right after the first, so a difference of 1
        // means no request went out in between.
        QCOMPARE(nextRequest() - before, 1u);

        // Renamed: another application.
        const char wmClass[] = "lifeprobe\0Renamed";
        xcb_change_property(X11Connection::shared()->connection(), XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS,
                            XCB_ATOM_STRING, 8, sizeof(wmClass), wmClass);
        X11Connection::shared()->flush();
        // Only the property change event tells the list, and the application moves to the new
        // class name.
        QTRY_COMPARE_WITH_TIMEOUT(named(workspace, QStringLiteral("Renamed")).size(), 1, windowTimeoutMs);

        list.connection().iconify(window);
        // isHidden reads the client's state with the list's atoms, as updated by events.
        QTRY_VERIFY_WITH_TIMEOUT(list.client(window)->isHidden(atoms), windowTimeoutMs);
        QVERIFY(named(workspace, QStringLiteral("Renamed")).constFirst().hidden);

        // Moved by the window manager: the frame follows.
        list.connection().activate(window);
        QTRY_VERIFY_WITH_TIMEOUT(!list.client(window)->isHidden(atoms), windowTimeoutMs);
        // The frame, not the client window, is moved, and the list's recorded frame must catch up.
        list.connection().moveFrame(*list.client(window), QRect(200, 150, 400, 200));
        QTRY_COMPARE_WITH_TIMEOUT(list.client(window)->frame(), QRect(200, 150, 400, 200), windowTimeoutMs);

        client.kill();
        QVERIFY(client.waitForFinished());
        // After the process dies its client entry disappears, and so does the application.
        QTRY_VERIFY_WITH_TIMEOUT(!list.client(window), windowTimeoutMs);
        QVERIFY(named(workspace, QStringLiteral("Renamed")).isEmpty());
    }

    // Two copies of one program are one application; activating it raises
    // both, the one active last on top, above a window that covered them.
    void twoCopiesAreOneApplication()
    {
        X11Workspace workspace(&clientList(), DesktopEntries(QStringList()));
        QProcess first;
        QProcess second;
        startMessage(first, QStringLiteral("copyone"));
        QTRY_VERIFY_WITH_TIMEOUT(windowNamed(QStringLiteral("copyone")) != XCB_WINDOW_NONE, windowTimeoutMs);
        startMessage(second, QStringLiteral("copytwo"));
        // The second copy starts after the first is listed, so it maps last and becomes the active
        // window.
        QTRY_VERIFY_WITH_TIMEOUT(windowNamed(QStringLiteral("copytwo")) != XCB_WINDOW_NONE, windowTimeoutMs);
        const xcb_window_t one = windowNamed(QStringLiteral("copyone"));
        const xcb_window_t two = windowNamed(QStringLiteral("copytwo"));
        // Both windows share the class Xmessage, so the workspace shows one application.
        QTRY_COMPARE_WITH_TIMEOUT(named(workspace, QStringLiteral("Xmessage")).size(), 1, windowTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(clientList().activeWindow(), two, windowTimeoutMs);

        QWidget cover;
        cover.setGeometry(50, 50, 600, 400);
        cover.show();
        QVERIFY(QTest::qWaitForWindowExposed(&cover));
        const auto coverWindow = xcb_window_t(cover.winId());
        // The cover must sit above the active copy before activation, or raising could not be
        // observed.
        QTRY_VERIFY_WITH_TIMEOUT(stackingIndex(coverWindow) > stackingIndex(two), windowTimeoutMs);

        QVERIFY(workspace.activate(named(workspace, QStringLiteral("Xmessage")).constFirst()));
        // Both copies end up above the cover, and the one active last stays on top and active.
        QTRY_VERIFY_WITH_TIMEOUT(stackingIndex(one) > stackingIndex(coverWindow), windowTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(stackingIndex(two) > stackingIndex(one), windowTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(clientList().activeWindow(), two, windowTimeoutMs);

        first.kill();
        second.kill();
        QVERIFY(first.waitForFinished());
        QVERIFY(second.waitForFinished());
    }
};

VANTREL_TEST(X11WorkspaceTest)
#include "X11WorkspaceTest.moc"

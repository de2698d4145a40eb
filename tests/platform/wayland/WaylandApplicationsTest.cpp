#include "StandInCompositor.h"
#include "platform/wayland/WaylandToplevelList.h"
#include "platform/x11/X11ClientList.h"
#include "platform/x11/X11Workspace.h"
#include "support/FakeX11ClientConnection.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

using WindowList = StandInCompositor::WindowList;

// An application folder with a terminal that names its entry by its app id,
// and an editor whose X11 windows name theirs by WM_CLASS.
struct EntryFolder {
    QTemporaryDir folder;

    EntryFolder()
    {
        // Exec names a program the test does not expect to exist; launching foot is expected to
        // activate its window instead.
        write(QStringLiteral("foot.desktop"), "Name=Foot\nExec=vantrel-test-no-such-program\n");
        // The file name matches the Wayland app id, and StartupWMClass matches the X11 class.
        write(QStringLiteral("org.example.Editor.desktop"), "Name=Editor\nExec=editor\nStartupWMClass=Editor\n");
    }
    void write(const QString &name, const QByteArray &keys)
    {
        QFile entry(folder.filePath(name));
        // Each entry gets the group header and Type line; a file that cannot be opened is skipped
        // without error.
        if (entry.open(QIODevice::WriteOnly))
            entry.write("[Desktop Entry]\nType=Application\n" + keys);
    }
    DesktopEntries entries() const { return DesktopEntries({ folder.path() }); }
};

// "Foot", "Editor (hidden)".
QStringList shownNames(const QList<RunningApplication> &apps)
{
    QStringList names;
    for (const RunningApplication &app : apps)
        names << app.localizedName.value_or(QString()) + (app.hidden ? QStringLiteral(" (hidden)") : QString());
    return names;
}

std::optional<RunningApplication> named(const Workspace &workspace, const QString &name)
{
    for (const RunningApplication &app : workspace.runningApplications()) {
        // Returns the first match by localized name; comparing against an empty optional is false.
        if (app.localizedName == name)
            return app;
    }
    return std::nullopt;
}

} // namespace

// The applications of a Wayland session: the compositor's Wayland clients
// from its own window list, joined with Xwayland's X11 windows.
class WaylandApplicationsTest : public QObject {
    Q_OBJECT
private slots:
    // A Wayland client's windows are one application of its desktop entry,
    // found by app id; without an entry it goes by its app id.
    void aWaylandClientIsAnApplicationOfItsEntry_data() { StandInCompositor::addWindowListColumn(); }

    void aWaylandClientIsAnApplicationOfItsEntry()
    {
        QFETCH(WindowList, protocol);
        EntryFolder applications;
        FakeX11ClientConnection server;
        // X window 10 has class XTerm and process 100; with no active X window, frontmost can come
        // only from the compositor.
        server.map(10, QStringLiteral("XTerm"), 100);
        server.root.activeWindow = XCB_WINDOW_NONE;
        X11ClientList clients(server);
        const auto compositor = StandInCompositor::start(protocol);
        const int terminal = compositor->add(QStringLiteral("foot"), StandInCompositor::Activated, 200);
        // A second foot window, process 201: both foot windows are expected under one application,
        // Foot.
        compositor->add(QStringLiteral("foot"), {}, 201);
        const int editor = compositor->add(QStringLiteral("org.example.Editor"), StandInCompositor::Minimised, 300);
        compositor->add(QStringLiteral("vantrel-test-unknown"), {}, 400);
        X11Workspace workspace(&clients, applications.entries(), WaylandToplevelList::create(compositor->socket()));
        QSignalSpy changed(&workspace, &Workspace::applicationsChanged);

        QTRY_COMPARE(shownNames(workspace.runningApplications()),
            QStringList({ "XTerm", "Foot", "Editor (hidden)", "vantrel-test-unknown" }));
        const RunningApplication foot = *named(workspace, QStringLiteral("Foot"));
        QCOMPARE(foot.bundleIdentifier, std::optional<QString>(QStringLiteral("foot")));
        QCOMPARE(foot.bundlePath, std::optional<QString>(applications.folder.filePath(QStringLiteral("foot.desktop"))));
        QVERIFY(foot.isRegular());
        // Foot is frontmost because its first window is the activated one.
        QCOMPARE(workspace.frontmostApplication(), std::optional<RunningApplication>(foot));

        changed.clear();
        compositor->remove(terminal);
        // Foot stays listed through its window with process 201; with no window activated
        // anywhere, no application is frontmost.
        compositor->setStates(editor, {});
        QTRY_COMPARE(shownNames(workspace.runningApplications()),
            QStringList({ "XTerm", "Foot", "Editor", "vantrel-test-unknown" }));
        QVERIFY(!workspace.frontmostApplication());
        QVERIFY(changed.size() > 0);
    }

    // The compositor lists Xwayland's windows too: each is one application's
    // window once, acted on through X11 alone. wlroots compositors give an
    // X11 window its WM_CLASS for app id; KWin tells its process.
    void xwaylandWindowsAreListedOnce_data()
    {
        QTest::addColumn<WindowList>("protocol");
        QTest::addColumn<QString>("appId");
        QTest::newRow("wlroots") << WindowList::Wlr << "XTerm";
        // Under KWin the app id does not match the X class; the shared process 100 is what ties it
        // to X window 10.
        QTest::newRow("KWin") << WindowList::Plasma << "xterm-256color";
    }

    void xwaylandWindowsAreListedOnce()
    {
        QFETCH(WindowList, protocol);
        QFETCH(QString, appId);
        FakeX11ClientConnection server;
        server.map(10, QStringLiteral("XTerm"), 100);
        X11ClientList clients(server);
        const auto compositor = StandInCompositor::start(protocol);
        compositor->add(appId, StandInCompositor::Activated, 100);
        compositor->add(QStringLiteral("foot"), {}, 200);
        X11Workspace workspace(
            &clients, DesktopEntries(QStringList()), WaylandToplevelList::create(compositor->socket()));
        // Three windows make two applications: the compositor's copy of the X window adds no
        // entry.
        QTRY_COMPARE(shownNames(workspace.runningApplications()), QStringList({ "XTerm", "foot" }));

        server.log.clear();
        QVERIFY(workspace.terminate(*named(workspace, QStringLiteral("XTerm"))));
        QVERIFY(workspace.terminate(*named(workspace, QStringLiteral("foot"))));
        // XTerm's close went to the X server alone, and foot's to the compositor alone.
        QCOMPARE(server.log, QStringList({ "close 10" }));
        // Requests reach the compositor in order: the terminal's alone came.
        QTRY_COMPARE(compositor->log(), QStringList({ "close foot" }));
    }

    // An application with windows on both sides is one; each action reaches
    // each of its windows through the list it came from.
    void actionsReachEachWindowThroughItsList_data()
    {
        QTest::addColumn<WindowList>("protocol");
        QTest::addColumn<QStringList>("requests");
        QTest::newRow("wlroots") << WindowList::Wlr
                                 << QStringList({ "activate org.example.Editor", "set_minimized org.example.Editor",
                                        "close org.example.Editor" });
        QTest::newRow("KWin") << WindowList::Plasma
                              << QStringList({ "set_state org.example.Editor active|minimized active",
                                     "set_state org.example.Editor minimized minimized", "close org.example.Editor" });
    }

    void actionsReachEachWindowThroughItsList()
    {
        QFETCH(WindowList, protocol);
        QFETCH(QStringList, requests);
        EntryFolder applications;
        FakeX11ClientConnection server;
        X11ClientList clients(server);
        const auto compositor = StandInCompositor::start(protocol);
        // Process 301 differs from the X window's 300, so the two windows are expected to join by
        // desktop entry, not by process.
        compositor->add(QStringLiteral("org.example.Editor"), {}, 301);
        X11Workspace workspace(&clients, applications.entries(), WaylandToplevelList::create(compositor->socket()));
        QTRY_COMPARE(shownNames(workspace.runningApplications()), QStringList({ "Editor" }));
        server.map(11, QStringLiteral("Editor"), 300);
        // A PropertyNotify on the root's client-list atom is expected to make the client list pick
        // up window 11.
        deliverEvents(clients,
            FakeX11ClientConnection::propertyNotify(FakeX11ClientConnection::rootWindow, server.atoms().clientList));
        // Compared without polling: the X side is expected updated once deliverEvents returns,
        // with Editor still shown once.
        QCOMPARE(shownNames(workspace.runningApplications()), QStringList({ "Editor" }));
        const RunningApplication editor = workspace.runningApplications().constFirst();

        server.log.clear();
        QVERIFY(workspace.activate(editor));
        QVERIFY(workspace.hide(editor));
        QVERIFY(workspace.terminate(editor));
        // On X11, hide is expected as iconify.
        QCOMPARE(server.log, QStringList({ "activate 11", "iconify 11", "close 11" }));
        QTRY_COMPARE(compositor->log(), requests);
    }

    // A running Wayland application is activated, never started a second time.
    void launchingARunningWaylandClientActivatesIt()
    {
        EntryFolder applications;
        FakeX11ClientConnection server;
        X11ClientList clients(server);
        const auto compositor = StandInCompositor::start(WindowList::Wlr);
        compositor->add(QStringLiteral("foot"));
        X11Workspace workspace(&clients, applications.entries(), WaylandToplevelList::create(compositor->socket()));
        QTRY_COMPARE(shownNames(workspace.runningApplications()), QStringList({ "Foot" }));
        // Expected to succeed by sending an activation to the already running window.
        QVERIFY(workspace.launch(QStringLiteral("foot")));
        QTRY_COMPARE(compositor->log(), QStringList({ "activate foot" }));
    }
};

VANTREL_TEST(WaylandApplicationsTest)
#include "WaylandApplicationsTest.moc"

#include "platform/x11/X11ClientList.h"
#include "platform/x11/X11Workspace.h"
#include "support/FakeX11ClientConnection.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Fake = FakeX11ClientConnection;

// An application folder with a terminal's entry, matched by its WM_CLASS.
struct Applications {
    QTemporaryDir folder;

    Applications()
    {
        QFile entry(folder.filePath(QStringLiteral("org.example.Terminal.desktop")));
        if (entry.open(QIODevice::WriteOnly))
            entry.write("[Desktop Entry]\nType=Application\nName=Terminal\nExec=terminal\nStartupWMClass=XTerm\n");
    }
    DesktopEntries entries() const { return DesktopEntries({folder.path()}); }
};

QStringList namesOf(const QList<RunningApplication> &apps)
{
    QStringList names;
    for (const RunningApplication &app : apps)
        names << app.localizedName.value_or(QString()) + QLatin1Char('/') + QString::number(app.processId);
    return names;
}

} // namespace

// One application per desktop entry, or per WM_CLASS without one; each of
// its windows reachable.
class X11ApplicationGroupsTest : public QObject {
    Q_OBJECT
private slots:
    void windowsOfOneEntryAreOneApplication()
    {
        Applications applications;
        Fake server;
        server.map(10, QStringLiteral("XTerm"), 100);
        server.map(11, QStringLiteral("Editor"), 200);
        server.map(12, QStringLiteral("XTerm"), 101);
        server.map(13, QStringLiteral("Editor"), 200);
        X11ClientList list(server);
        X11Workspace workspace(&list, applications.entries());

        // In the order the applications first mapped; the process of the most recently active window.
        QCOMPARE(namesOf(workspace.runningApplications()), QStringList({"Terminal/101", "Editor/200"}));
        const RunningApplication terminal = workspace.runningApplications().constFirst();
        QCOMPARE(terminal.bundleIdentifier, std::optional<QString>(QStringLiteral("org.example.Terminal")));
        QCOMPARE(namesOf({*workspace.frontmostApplication()}), QStringList({"Editor/200"}));

        // Every window is raised, the most recently active last, so on top.
        server.log.clear();
        QVERIFY(workspace.activate(terminal));
        QCOMPARE(server.log, QStringList({"activate 10", "activate 12"}));
        server.log.clear();
        QVERIFY(workspace.hide(terminal));
        QVERIFY(workspace.terminate(terminal));
        QCOMPARE(server.log, QStringList({"iconify 12", "iconify 10", "close 12", "close 10"}));

        // The other copy becomes active: the application is the same, its process id follows.
        QSignalSpy changed(&workspace, &Workspace::applicationsChanged);
        server.root.activeWindow = 10;
        deliverEvents(list, Fake::propertyNotify(Fake::rootWindow, server.atoms().activeWindow));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(namesOf(workspace.runningApplications()), QStringList({"Terminal/100", "Editor/200"}));
        QVERIFY(workspace.activate(terminal));

        // Moving a window changes no application.
        deliverEvents(list, Fake::configureNotify(11, {5, 5, 300, 200}, true));
        QCOMPARE(changed.size(), 1);
    }

    // Hidden only when every window is; regular when any window belongs in a task list.
    void hiddenAndRegularFollowAllWindows()
    {
        Fake server;
        server.map(10, QStringLiteral("Editor"), 200);
        server.map(11, QStringLiteral("Editor"), 200);
        server.map(12, QStringLiteral("Panel"), 300);
        const X11Atoms &atoms = server.atoms();
        server.windows[10].states = {atoms.stateHidden};
        server.windows[12].states = {atoms.stateSkipTaskbar};
        X11ClientList list(server);
        X11Workspace workspace(&list, DesktopEntries(QStringList()));
        const QList<RunningApplication> apps = workspace.runningApplications();
        QCOMPARE(apps.size(), 2);
        QVERIFY(!apps.at(0).hidden);
        QVERIFY(apps.at(0).isRegular());
        QVERIFY(!apps.at(1).isRegular());
        QVERIFY(!apps.at(0).bundleIdentifier);

        server.windows[11].states = {atoms.stateHidden};
        deliverEvents(list, Fake::propertyNotify(11, atoms.wmState));
        QVERIFY(workspace.runningApplications().at(0).hidden);
    }
};

VANTREL_TEST(X11ApplicationGroupsTest)
#include "X11ApplicationGroupsTest.moc"

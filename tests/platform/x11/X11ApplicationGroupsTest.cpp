#include "platform/x11/X11ClientList.h"
#include "platform/x11/X11Workspace.h"
#include "support/FakeX11ClientConnection.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QPixmap>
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
    // A GTK application names its entry by its application id, which may
    // come after the window is mapped; KDE's by its desktop file.
    void aWindowNamingItsEntryJoinsIt_data()
    {
        QTest::addColumn<bool>("kde");
        QTest::newRow("_GTK_APPLICATION_ID") << false;
        QTest::newRow("_KDE_NET_WM_DESKTOP_FILE") << true;
    }

    void aWindowNamingItsEntryJoinsIt()
    {
        QFETCH(bool, kde);
        Applications applications;
        Fake server;
        server.map(10, QStringLiteral("Terminal-server"), 100);
        X11ClientList list(server);
        X11Workspace workspace(&list, applications.entries());
        QCOMPARE(namesOf(workspace.runningApplications()), QStringList({"Terminal-server/100"}));

        X11Client &client = server.windows[10];
        (kde ? client.desktopFile : client.applicationId) = QStringLiteral("org.example.Terminal");
        deliverEvents(list,
            Fake::propertyNotify(10, kde ? server.atoms().kdeDesktopFile : server.atoms().gtkApplicationId));
        QCOMPARE(namesOf(workspace.runningApplications()), QStringList({"Terminal/100"}));
        QCOMPARE(workspace.runningApplications().constFirst().bundleIdentifier,
            std::optional<QString>(QStringLiteral("org.example.Terminal")));
    }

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

    // An entry whose Icon the theme lacks, or whose icon file is gone, has no
    // icon of its own: the window's icon stands in, else none is reported, so
    // the dock draws its picture of an application instead of nothing.
    void anEntryIconThatIsNotThereGivesWayToTheWindowsIcon_data()
    {
        QTest::addColumn<QString>("iconValue");
        QTest::addColumn<bool>("windowHasIcon");
        QTest::newRow("name not in the theme") << "vantrel-no-such-icon" << true;
        QTest::newRow("file gone") << "/nonexistent/vantrel/icon.png" << true;
        QTest::newRow("name not in the theme, window without icon") << "vantrel-no-such-icon" << false;
    }

    void anEntryIconThatIsNotThereGivesWayToTheWindowsIcon()
    {
        QFETCH(QString, iconValue);
        QFETCH(bool, windowHasIcon);
        QTemporaryDir folder;
        QFile entry(folder.filePath(QStringLiteral("eyes.desktop")));
        QVERIFY(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Eyes\nExec=eyes\nIcon=" + iconValue.toUtf8() + "\n");
        entry.close();
        Fake server;
        server.map(10, QStringLiteral("Eyes"), 100);
        QPixmap pixmap(8, 8);
        pixmap.fill(Qt::blue);
        if (windowHasIcon)
            server.icons.insert(10, QIcon(pixmap));
        X11ClientList list(server);
        X11Workspace workspace(&list, DesktopEntries({folder.path()}));
        const RunningApplication eyes = workspace.runningApplications().value(0);
        QCOMPARE(eyes.localizedName, std::optional<QString>(QStringLiteral("Eyes")));
        QCOMPARE(eyes.icon.isNull(), !windowHasIcon);
        if (windowHasIcon)
            QCOMPARE(eyes.icon.pixmap(8, 8).toImage().pixelColor(4, 4), QColor(Qt::blue));
    }
};

VANTREL_TEST(X11ApplicationGroupsTest)
#include "X11ApplicationGroupsTest.moc"

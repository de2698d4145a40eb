#include "platform/x11/X11ClientList.h"
#include "support/FakeX11ClientConnection.h"
#include "support/TestRegistry.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using FakeClients = FakeX11ClientConnection;

QStringList classesOf(const X11ClientList &list)
{
    QStringList classes;
    for (const X11Client &client : list.clients())
        classes << client.windowClass;
    return classes;
}

} // namespace

class X11ClientListTest : public QObject {
    Q_OBJECT
private slots:
    // A scripted session: each burst of events costs at most one read of the
    // root and one of the clients, reads only what the events named, and
    // reading the list between bursts asks the server nothing.
    void followsTheServersEvents()
    {
        FakeClients server;
        server.map(10, QStringLiteral("XTerm"), 100);
        server.map(11, QStringLiteral("Editor"), 200);
        X11ClientList list(server);
        QCOMPARE(server.roundTrips, 2);
        QCOMPARE(classesOf(list), QStringList({"XTerm", "Editor"}));
        QCOMPARE(list.recentlyActive(), QList<xcb_window_t>({11, 10}));
        QSignalSpy changed(&list, &X11ClientList::changed);
        const X11Atoms &atoms = server.atoms();
        const auto idle = [&] {
            const int before = server.roundTrips;
            for (int second = 0; second < 60; ++second) {
                list.update();
                (void)list.clients();
                (void)list.recentlyActive();
                (void)list.stacking();
            }
            return server.roundTrips - before;
        };
        QCOMPARE(idle(), 0);

        // A new window: watched before it is read, read whole, once.
        server.log.clear();
        server.map(12, QStringLiteral("XTerm"), 101);
        deliverEvents(list, FakeClients::propertyNotify(FakeClients::rootWindow, atoms.clientList),
                FakeClients::propertyNotify(FakeClients::rootWindow, atoms.clientListStacking),
                FakeClients::propertyNotify(FakeClients::rootWindow, atoms.activeWindow));
        QCOMPARE(server.roundTrips, 4);
        QCOMPARE(server.log, QStringList({"watch 12", "read 12 3ff"}));
        QCOMPARE(classesOf(list), QStringList({"XTerm", "Editor", "XTerm"}));
        QCOMPARE(list.recentlyActive(), QList<xcb_window_t>({12, 11, 10}));
        QCOMPARE(changed.size(), 1);

        // Renamed: only its class is read again.
        server.log.clear();
        server.windows[12].windowClass = QStringLiteral("Browser");
        deliverEvents(list, FakeClients::propertyNotify(12, atoms.wmClass));
        QCOMPARE(server.log, QStringList({"read 12 1"}));
        QCOMPARE(classesOf(list), QStringList({"XTerm", "Editor", "Browser"}));

        // Iconified, by either standard.
        server.windows[10].states = {atoms.stateHidden};
        server.windows[11].icccmState = 3;
        deliverEvents(list, FakeClients::propertyNotify(10, atoms.wmState), FakeClients::propertyNotify(11, atoms.icccmState));
        QVERIFY(list.client(10)->isHidden(atoms));
        QVERIFY(list.client(11)->isHidden(atoms));
        QVERIFY(!list.client(12)->isHidden(atoms));

        // The active window changes: the older order stays behind it.
        server.root.activeWindow = 10;
        deliverEvents(list, FakeClients::propertyNotify(FakeClients::rootWindow, atoms.activeWindow));
        QCOMPARE(list.recentlyActive(), QList<xcb_window_t>({10, 12, 11}));

        // A move is told in the event itself; a resize is read.
        const int before = server.roundTrips;
        deliverEvents(list, FakeClients::configureNotify(12, {40, 50, 300, 200}, true, 1));
        QCOMPARE(server.roundTrips, before);
        QCOMPARE(list.client(12)->geometry, QRect(40, 50, 300, 200));
        server.windows[12].geometry = QRect(40, 50, 500, 400);
        server.log.clear();
        deliverEvents(list, FakeClients::configureNotify(12, {0, 0, 500, 400}, false));
        QCOMPARE(server.log, QStringList({"read 12 80"}));
        QCOMPARE(list.client(12)->geometry, QRect(40, 50, 500, 400));

        // Closed: forgotten and no longer watched.
        server.log.clear();
        server.unmap(11);
        deliverEvents(list, FakeClients::propertyNotify(FakeClients::rootWindow, atoms.clientList),
                FakeClients::propertyNotify(FakeClients::rootWindow, atoms.clientListStacking));
        QCOMPARE(server.log, QStringList({"unwatch 11"}));
        QVERIFY(!list.client(11));
        QCOMPARE(list.recentlyActive(), QList<xcb_window_t>({10, 12}));

        QCOMPARE(idle(), 0);
    }

    // A reparented window's frame is watched before its place is read, and a
    // move of the frame alone moves the window.
    void followsAWindowsFrame()
    {
        FakeClients server;
        X11ClientList list(server);
        server.map(10, QStringLiteral("XTerm"), 100, {101, 120, 300, 200});
        server.windows[10].frameWindow = 50;
        server.log.clear();
        deliverEvents(list, FakeClients::propertyNotify(FakeClients::rootWindow, server.atoms().clientList));
        QCOMPARE(server.log, QStringList({"watch 10", "read 10 3ff", "watch frame 50", "read 10 80"}));

        // Moved by the window manager without a word to the client.
        QSignalSpy changed(&list, &X11ClientList::changed);
        server.log.clear();
        server.windows[10].geometry = QRect(201, 220, 300, 200);
        deliverEvents(list, FakeClients::configureNotify(50, {200, 200, 302, 221}, false));
        QCOMPARE(server.log, QStringList({"read 10 80"}));
        QCOMPARE(list.client(10)->geometry, QRect(201, 220, 300, 200));
        QCOMPARE(changed.size(), 1);

        // Raised: the frame is told again, in the same place.
        deliverEvents(list, FakeClients::configureNotify(50, {200, 200, 302, 221}, false));
        QCOMPARE(changed.size(), 1);

        // A restarted window manager puts the window in a new frame.
        server.log.clear();
        server.windows[10].frameWindow = 60;
        deliverEvents(list, FakeClients::reparentNotify(10, 60));
        QCOMPARE(server.log, QStringList({"read 10 180", "watch frame 60", "read 10 80"}));
        QCOMPARE(list.client(10)->frameWindow, xcb_window_t(60));
    }

    // Events about things the dock does not show (a title, an unknown
    // window, a property that did not really change) cost nothing and tell nothing.
    void eventsThatChangeNothingAreQuiet()
    {
        FakeClients server;
        server.map(10, QStringLiteral("XTerm"), 100);
        X11ClientList list(server);
        QSignalSpy changed(&list, &X11ClientList::changed);
        const int before = server.roundTrips;
        const xcb_atom_t title = 999;
        deliverEvents(list, FakeClients::propertyNotify(10, title), FakeClients::propertyNotify(77, server.atoms().wmClass),
                FakeClients::configureNotify(77, {0, 0, 10, 10}, true));
        QCOMPARE(server.roundTrips, before);
        deliverEvents(list, FakeClients::propertyNotify(10, server.atoms().wmState));
        QCOMPARE(server.roundTrips, before + 1);
        QCOMPARE(changed.size(), 0);
    }

    // A window's icon is read once, and again only after it changes.
    void iconsAreReadOncePerChange()
    {
        FakeClients server;
        server.map(10, QStringLiteral("Tool"), 100);
        X11ClientList list(server);
        QPixmap red(16, 16);
        red.fill(Qt::red);
        server.icons.insert(10, QIcon(red));
        const int before = server.roundTrips;
        QVERIFY(!list.icon(10).isNull());
        QVERIFY(!list.icon(10).isNull());
        QCOMPARE(server.roundTrips, before + 1);

        QSignalSpy changed(&list, &X11ClientList::changed);
        server.icons.remove(10);
        deliverEvents(list, FakeClients::propertyNotify(10, server.atoms().wmIcon));
        QCOMPARE(changed.size(), 1);
        QVERIFY(list.icon(10).isNull());
        QCOMPARE(server.roundTrips, before + 2);
    }
};

VANTREL_TEST(X11ClientListTest)
#include "X11ClientListTest.moc"

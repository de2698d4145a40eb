#include "StandInCompositor.h"
#include "platform/wayland/WaylandToplevelList.h"
#include "support/CapturedOutput.h"
#include "support/TestRegistry.h"

#include <QSignalSpy>
#include <QTest>

// Lets States serve as a column type for the data rows of actionsReachTheCompositor.
Q_DECLARE_METATYPE(StandInCompositor::States)

namespace {

using StandInWindows = StandInCompositor::WindowList;

// "foot, activated".
QStringList described(const QList<Toplevel> &toplevels)
{
    // One line per toplevel, in list order; a process id of zero is left out.
    QStringList lines;
    for (const Toplevel &toplevel : toplevels) {
        QStringList words { toplevel.appId };
        if (toplevel.activated)
            words << QStringLiteral("activated");
        if (toplevel.minimised)
            words << QStringLiteral("minimised");
        if (!toplevel.listed)
            words << QStringLiteral("not listed");
        if (toplevel.processId)
            words << QStringLiteral("process %1").arg(toplevel.processId);
        lines << words.join(QStringLiteral(", "));
    }
    return lines;
}

quint32 idOf(const ToplevelList &list, const QString &appId)
{
    for (const Toplevel &toplevel : list.toplevels()) {
        if (toplevel.appId == appId)
            return toplevel.id;
    }
    // Returns 0 when no toplevel has the app id; if several do, the first match wins.
    return 0;
}

} // namespace

// The window lists of wlroots compositors and of KWin, each against a
// stand-in compositor that speaks its protocol.
class ToplevelListTest : public QObject {
    Q_OBJECT
private slots:
    void aListOnlyWhereTheCompositorOffersOne_data()
    {
        QTest::addColumn<StandInWindows>("protocol");
        QTest::addColumn<bool>("listed");
        QTest::newRow("wlroots") << StandInWindows::Wlr << true;
        QTest::newRow("KWin") << StandInWindows::Plasma << true;
        QTest::newRow("GNOME, which offers none") << StandInWindows::None << false;
    }

    void aListOnlyWhereTheCompositorOffersOne()
    {
        QFETCH(StandInWindows, protocol);
        QFETCH(bool, listed);
        const auto compositor = StandInCompositor::start(protocol);
        CapturedOutput output;
        QCOMPARE(WaylandToplevelList::create(compositor->socket()) != nullptr, listed);
        QCOMPARE(output.lines(), QStringList());
    }

    // Outside a Wayland session nothing is tried; a compositor that is not
    // there is named in one line.
    void noCompositorNoList()
    {
        CapturedOutput output;
        QVERIFY(!WaylandToplevelList::create(QString()));
        QCOMPARE(output.lines(), QStringList());

        QTemporaryDir folder;
        const QString socket = folder.filePath(QStringLiteral("wayland-9"));
        // A socket path in an empty temporary folder names no file; the failure line carries the
        // path and the system error text.
        QVERIFY(!WaylandToplevelList::create(socket));
        QCOMPARE(output.lines(),
            QStringList({ "Could not connect to the Wayland compositor " + socket + ": No such file or directory" }));
    }

    void listsToplevelsAsTheyChange_data() { StandInCompositor::addWindowListColumn(); }

    void listsToplevelsAsTheyChange()
    {
        QFETCH(StandInWindows, protocol);
        const auto compositor = StandInCompositor::start(protocol);
        // The toplevels are added before the client connects, so it learns of them when it binds
        // the window list.
        const int terminal = compositor->add(QStringLiteral("foot"));
        const int files = compositor->add(QStringLiteral("org.gnome.Nautilus"), StandInCompositor::Activated);
        const std::unique_ptr<ToplevelList> list = WaylandToplevelList::create(compositor->socket());
        QVERIFY(list);
        QTRY_COMPARE(described(list->toplevels()), QStringList({ "foot", "org.gnome.Nautilus, activated" }));
        const quint32 terminalId = idOf(*list, QStringLiteral("foot"));
        const quint32 filesId = idOf(*list, QStringLiteral("org.gnome.Nautilus"));
        // Only Nautilus was activated, so it leads the recent-activity order and foot follows.
        QCOMPARE(list->recentlyActive(), QList<quint32>({ filesId, terminalId }));

        QSignalSpy changed(list.get(), &ToplevelList::changed);
        // Nautilus loses activation before foot gains it, so foot moves to the front and Nautilus,
        // now minimised, comes second.
        compositor->setStates(files, StandInCompositor::Minimised);
        compositor->setStates(terminal, StandInCompositor::Activated);
        QTRY_COMPARE(described(list->toplevels()), QStringList({ "foot, activated", "org.gnome.Nautilus, minimised" }));
        QCOMPARE(list->recentlyActive(), QList<quint32>({ terminalId, filesId }));
        QVERIFY(changed.size() > 0);

        compositor->remove(files);
        // The compositor numbers this new window 3, never reusing the removed window's 2.
        compositor->add(QStringLiteral("org.gnome.Nautilus"));
        QTRY_COMPARE(described(list->toplevels()), QStringList({ "foot, activated", "org.gnome.Nautilus" }));
        // A window's id stays with it; a new window never takes an old one's.
        QCOMPARE(idOf(*list, QStringLiteral("foot")), terminalId);
        QVERIFY(idOf(*list, QStringLiteral("org.gnome.Nautilus")) != filesId);
        // The new Nautilus was never activated, yet it still appears in the order, after foot.
        QCOMPARE(
            list->recentlyActive(), QList<quint32>({ terminalId, idOf(*list, QStringLiteral("org.gnome.Nautilus")) }));
    }

    // KWin tells each window's process, and which windows want no task-list entry.
    void kwinTellsTheProcessAndTheTaskListWish()
    {
        const auto compositor = StandInCompositor::start(StandInWindows::Plasma);
        compositor->add(QStringLiteral("org.kde.plasmashell"), StandInCompositor::SkipTaskbar, 4242);
        const std::unique_ptr<ToplevelList> list = WaylandToplevelList::create(compositor->socket());
        // SkipTaskbar reaches the client as the protocol's skip-taskbar flag and shows as "not
        // listed"; process 4242 comes from the pid event.
        QTRY_COMPARE(described(list->toplevels()), QStringList({ "org.kde.plasmashell, not listed, process 4242" }));
    }

    void actionsReachTheCompositor_data()
    {
        QTest::addColumn<StandInWindows>("protocol");
        QTest::addColumn<StandInCompositor::States>("states");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("requests");
        // No states at all: a window that is shown and not activated.
        const StandInCompositor::States shown;
        const StandInCompositor::States minimised = StandInCompositor::Minimised;
        QTest::newRow("wlroots, activate")
            << StandInWindows::Wlr << shown << "activate" << QStringList({ "activate foot" });
        QTest::newRow("wlroots, activate a minimised window")
            << StandInWindows::Wlr << minimised << "activate" << QStringList({ "unset_minimized foot", "activate foot" });
        QTest::newRow("wlroots, minimise")
            << StandInWindows::Wlr << shown << "minimise" << QStringList({ "set_minimized foot" });
        QTest::newRow("wlroots, close") << StandInWindows::Wlr << shown << "close" << QStringList({ "close foot" });
        // KWin gets one request: mask active|minimized with value active sets active and clears
        // minimized together.
        QTest::newRow("KWin, activate a minimised window") << StandInWindows::Plasma << minimised << "activate"
                                                           << QStringList({ "set_state foot active|minimized active" });
        QTest::newRow("KWin, minimise") << StandInWindows::Plasma << shown << "minimise"
                                        << QStringList({ "set_state foot minimized minimized" });
        QTest::newRow("KWin, close") << StandInWindows::Plasma << shown << "close" << QStringList({ "close foot" });
    }

    void actionsReachTheCompositor()
    {
        QFETCH(StandInWindows, protocol);
        QFETCH(StandInCompositor::States, states);
        QFETCH(QString, action);
        QFETCH(QStringList, requests);
        const auto compositor = StandInCompositor::start(protocol);
        compositor->add(QStringLiteral("foot"), states);
        const std::unique_ptr<ToplevelList> list = WaylandToplevelList::create(compositor->socket());
        QTRY_COMPARE(list->toplevels().size(), 1);
        const quint32 id = list->toplevels().constFirst().id;
        if (action == u"activate")
            list->activate(id);
        else if (action == u"minimise")
            list->minimise(id);
        else
            list->close(id);
        // Polled, since the requests are logged on the compositor's thread.
        QTRY_COMPARE(compositor->log(), requests);
    }

    // A compositor that quits, or drops the connection, leaves an empty list
    // and one line; the program goes on.
    void losingTheCompositorEmptiesTheList_data() { StandInCompositor::addWindowListColumn(); }

    void losingTheCompositorEmptiesTheList()
    {
        QFETCH(StandInWindows, protocol);
        const auto compositor = StandInCompositor::start(protocol);
        compositor->add(QStringLiteral("foot"));
        const std::unique_ptr<ToplevelList> list = WaylandToplevelList::create(compositor->socket());
        QTRY_COMPARE(list->toplevels().size(), 1);
        const quint32 id = list->toplevels().constFirst().id;
        QSignalSpy changed(list.get(), &ToplevelList::changed);
        // Capture starts only now, so the only expected line is the one about the lost connection.
        CapturedOutput output;
        compositor->disconnectClients();
        QTRY_VERIFY(list->toplevels().isEmpty());
        // Exactly one change signal is expected for the loss.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(output.lines(), QStringList({ "Lost the connection to the Wayland compositor: Broken pipe" }));
        // Acting on the id of a window no longer listed must simply return; the test asserts
        // nothing more.
        list->activate(id);
        list->close(id);
    }
};

VANTREL_TEST(ToplevelListTest)
#include "ToplevelListTest.moc"

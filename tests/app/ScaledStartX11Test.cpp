/*
 * Starts the built program under one of several Qt scale settings and reads its windows over the
 * test's own xcb connection: each window in the window manager's client list, with its position on
 * the root, its size, its window type and its partial strut. A check function turns this into a
 * fault text. A fault is one of these: the program has ended; a dock is not wholly inside one
 * display; a dock's reserved strip touches another display or misses the dock; the dock count
 * differs from the display count; or no normal window exists. The test waits up to 30 s for no
 * fault. It then polls every 100 ms for 3 more seconds.
 */
#include "ProgramUnderTest.h"
#include "support/TestRegistry.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QTest>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// Owns an xcb reply, which xcb hands to the caller to release with std::free.
template <typename T> using ScaledReply = std::unique_ptr<T, decltype(&std::free)>;

// One of the program's shown windows as the X server holds it, in device pixels.
struct ShownWindow {
    // The window's origin translated to root coordinates, with the width and height from
    // xcb_get_geometry.
    QRect frame;
    // True when the first atom of _NET_WM_WINDOW_TYPE is _NET_WM_WINDOW_TYPE_NORMAL.
    bool normal = false;
    // The rectangles of the root window its _NET_WM_STRUT_PARTIAL keeps free.
    QList<QRect> strut;
};

// A connection of the test's own to the X server, for what it asks of the program's windows.
class Server {
public:
    // A null display name makes xcb use DISPLAY. The first screen's root and size are kept, and
    // the right and bottom strips are placed against this root size.
    Server()
        : m_connection(xcb_connect(nullptr, nullptr), &xcb_disconnect)
    {
        xcb_connection_t *c = m_connection.get();
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        m_root = screen->root;
        m_rootSize = QSize(screen->width_in_pixels, screen->height_in_pixels);
    }

    // The windows the window manager lists that the process `pid` has mapped.
    QList<ShownWindow> windowsOf(qint64 pid) const
    {
        xcb_connection_t *c = m_connection.get();
        QList<ShownWindow> shown;
        // The length argument counts 32-bit units, so at most 1024 client windows are read.
        const ScaledReply<xcb_get_property_reply_t> list(
            xcb_get_property_reply(
                c, xcb_get_property(c, 0, m_root, atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 0, 1024), nullptr),
            &std::free);
        if (!list)
            return shown;
        const auto *windows = static_cast<const xcb_window_t *>(xcb_get_property_value(list.get()));
        // The value length is in bytes, so dividing by 4 gives the number of 32-bit window ids.
        for (int i = 0; i < xcb_get_property_value_length(list.get()) / 4; ++i) {
            const xcb_window_t window = windows[i];
            const QList<uint32_t> owner = cardinals(window, "_NET_WM_PID");
            const ScaledReply<xcb_get_window_attributes_reply_t> attributes(
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr), &std::free);
            const ScaledReply<xcb_get_geometry_reply_t> geometry(
                xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr), &std::free);
            const ScaledReply<xcb_translate_coordinates_reply_t> origin(
                xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, m_root, 0, 0), nullptr),
                &std::free);
            // A window is kept only if it has exactly one _NET_WM_PID value, that value equals
            // pid, all three replies arrived, and it is viewable (mapped along with all of its
            // ancestors).
            if (owner.size() != 1 || owner.constFirst() != pid || !attributes || !geometry || !origin
                || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
                continue;
            ShownWindow entry;
            entry.frame = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
            const ScaledReply<xcb_get_property_reply_t> type(
                xcb_get_property_reply(
                    c, xcb_get_property(c, 0, window, atom("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 0, 16), nullptr),
                &std::free);
            // Only the first listed type is compared, so a window that lists NORMAL after another
            // type counts as not normal.
            if (type && xcb_get_property_value_length(type.get()) >= 4)
                entry.normal = *static_cast<const xcb_atom_t *>(xcb_get_property_value(type.get()))
                    == atom("_NET_WM_WINDOW_TYPE_NORMAL");
            const QList<uint32_t> v = cardinals(window, "_NET_WM_STRUT_PARTIAL");
            // The values are the left, right, top and bottom widths, followed by inclusive start
            // and end pairs along each edge. Each nonzero width becomes a rectangle on the root.
            // For example, bottom 60 with x from 1920 to 3839 on a 3840×1080 root gives 1920×60 at
            // 1920, 1020.
            if (v.size() == 12) {
                // The ends are inclusive, so 0 to 1919 spans 1920.
                const auto span = [](uint32_t start, uint32_t end) { return int(end) - int(start) + 1; };
                if (v[0])
                    entry.strut.append(QRect(0, int(v[4]), int(v[0]), span(v[4], v[5])));
                if (v[1])
                    entry.strut.append(QRect(m_rootSize.width() - int(v[1]), int(v[6]), int(v[1]), span(v[6], v[7])));
                if (v[2])
                    entry.strut.append(QRect(int(v[8]), 0, span(v[8], v[9]), int(v[2])));
                if (v[3])
                    entry.strut.append(
                        QRect(int(v[10]), m_rootSize.height() - int(v[3]), span(v[10], v[11]), int(v[3])));
            }
            shown.append(entry);
        }
        return shown;
    }

private:
    xcb_atom_t atom(const char *name) const
    {
        xcb_connection_t *c = m_connection.get();
        const ScaledReply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name), nullptr), &std::free);
        // Because only_if_exists is 0, the server creates a missing atom; XCB_ATOM_NONE is
        // returned only when no reply arrives.
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    QList<uint32_t> cardinals(xcb_window_t window, const char *property) const
    {
        xcb_connection_t *c = m_connection.get();
        const ScaledReply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(c, xcb_get_property(c, 0, window, atom(property), XCB_ATOM_CARDINAL, 0, 16), nullptr),
            &std::free);
        QList<uint32_t> values;
        // A missing property or one of another format gives an empty list. Callers then skip the
        // window (no pid) or treat it as having no strut. Sixteen units are read, which covers the
        // 12 strut values.
        if (reply && reply->format == 32) {
            const auto *data = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
            values = QList<uint32_t>(data, data + xcb_get_property_value_length(reply.get()) / 4);
        }
        return values;
    }

    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> m_connection;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    QSize m_rootSize;
};

// Renders a rectangle for fault messages, for example "1920×60 at 0, 1020".
QString text(const QRect &rect)
{
    return QStringLiteral("%1×%2 at %3, %4").arg(rect.width()).arg(rect.height()).arg(rect.x()).arg(rect.y());
}

} // namespace

// The program started at other scale factors than 1, on two displays side by
// side (tools/with-two-displays.sh runs it without and with a compositing
// manager): it keeps running through its clocks' ticks and the frames of its
// analogue clock and onboarding backdrop, shows a dock on each display and its
// main window, and keeps the strip of each dock free in the X server's device
// pixels, at the dock and off the other display.
class ScaledStartX11Test : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (QGuiApplication::screens().size() != 2)
            QSKIP("needs two displays: run it under tools/with-two-displays.sh");
    }

    void keepsRunningAndPlaced_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("settings");
        const QByteArray dock = "FinishedSetup=true\nCustomDock=true\nCustomDockReserveScreenSpace=true\n";
        const QByteArray onboarding = "FinishedSetup=false\nCustomDock=true\nCustomDockReserveScreenSpace=true\n";
        const QByteArray analog = "CustomDockClockStyle=analog\n";
        // Each scale setting gets rows for the digital clock, the analogue clock and onboarding.
        // QT_SCREEN_SCALE_FACTORS gives each display its own factor, in screen order.
        for (const auto &[variable, value, name] :
            { std::tuple<QByteArray, QByteArray, const char *> { "QT_SCALE_FACTOR", "2", "scale 2" },
                { "QT_SCALE_FACTOR", "1.5", "scale 1.5" },
                { "QT_SCREEN_SCALE_FACTORS", "1;2", "displays at 1 and 2" } }) {
            QTest::addRow("%s, digital clock", name) << variable << value << dock;
            QTest::addRow("%s, analogue clock", name) << variable << value << dock + analog;
            QTest::addRow("%s, onboarding", name) << variable << value << onboarding + analog;
        }
        // A single extra row puts the dock at the top, with the factors reversed.
        QTest::newRow("displays at 2 and 1, top") << QByteArray("QT_SCREEN_SCALE_FACTORS") << QByteArray("2;1")
                                                  << dock + analog + "CustomDockPosition=Top Center\n";
    }

    void keepsRunningAndPlaced()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, settings);
        ProgramUnderTest vantrel(settings);
        // The row's variable goes only into the program's environment; ProgramUnderTest::start
        // adds it on top of the system environment.
        QProcessEnvironment environment;
        environment.insert(QString::fromLatin1(variable), QString::fromLatin1(value));
        QVERIFY(vantrel.start(environment));
        const qint64 pid = vantrel.processId();
        // The display rectangles come from this test process's own Qt, which does not get the
        // row's scale variable.
        QList<QRect> displays;
        for (const QScreen *screen : QGuiApplication::screens())
            displays.append(screen->geometry());
        const Server server;

        // What is wrong with the program's windows now; nothing once it stands.
        const auto faults = [&]() -> QString {
            if (!vantrel.isRunning())
                return QStringLiteral("the program ended");
            int docks = 0;
            bool mainWindow = false;
            for (const ShownWindow &window : server.windowsOf(pid)) {
                // Any one normal window counts as the main window.
                mainWindow |= window.normal;
                // Only windows with a strip reserved count as docks.
                if (window.strut.isEmpty())
                    continue;
                ++docks;
                const auto display = std::find_if(displays.cbegin(), displays.cend(),
                    [&window](const QRect &area) { return area.contains(window.frame); });
                // The dock must lie wholly within a single display.
                if (display == displays.cend())
                    return QStringLiteral("the dock %1 reaches out of its display").arg(text(window.frame));
                // A strip along the bottom reaches down to the root window's bottom edge.
                for (const QRect &strut : window.strut) {
                    // Comparing addresses excludes the dock's own display even when two displays
                    // have equal rectangles. For example, with two 1920-wide displays side by
                    // side, a bottom strip for the right-hand dock spanning x 1920 to 3839 passes,
                    // while one starting at x 0 intersects the left display and fails.
                    const bool overOther = std::any_of(displays.cbegin(), displays.cend(),
                        [&](const QRect &area) { return &area != &*display && area.intersects(strut); });
                    if (overOther || !strut.intersects(window.frame))
                        return QStringLiteral("the dock %1 keeps %2 free").arg(text(window.frame), text(strut));
                }
            }
            // Exactly one dock is expected per display.
            if (docks != displays.size())
                return QStringLiteral("%1 docks keep a strip free").arg(docks);
            if (!mainWindow)
                return QStringLiteral("no main window");
            return QString();
        };
        QString fault;
        // If the program ends, faults() reports that, so the wait stops at once instead of running
        // out the 30 s.
        const bool stood = QTest::qWaitFor(
            [&] {
                fault = faults();
                return fault.isEmpty() || !vantrel.isRunning();
            },
            30'000);
        // On a timeout, `fault` still holds the last fault found, which becomes the failure
        // message.
        QVERIFY2(stood && fault.isEmpty(), qPrintable(fault));
        // Past the clock's tick at the next whole second and frames of the
        // analogue clock and of the backdrop.
        QElapsedTimer running;
        running.start();
        // Every poll repeats the full check, so a crash or a misplaced window after start fails
        // with its own message.
        while (running.elapsed() < 3000) {
            QTest::qWait(100);
            QCOMPARE(faults(), QString());
        }
    }
};

VANTREL_TEST(ScaledStartX11Test)
#include "ScaledStartX11Test.moc"

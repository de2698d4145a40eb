#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class QSocketNotifier;
struct wl_display;
struct wl_interface;
struct wl_registry;

// The program's own connection to the Wayland compositor, beside the one its
// windows take through Xwayland, for the compositor's window lists. Events
// are handled as they arrive on the socket; in between it costs nothing.
class WaylandConnection : public QObject {
    Q_OBJECT
public:
    // Connects to the compositor `name` names (as WAYLAND_DISPLAY does: a
    // socket in XDG_RUNTIME_DIR or an absolute path) and learns its globals.
    // Null, with a line saying why, when none answers.
    static std::unique_ptr<WaylandConnection> open(const QString &name);
    ~WaylandConnection() override;

    // The version of the global the compositor offers for `interface`; 0 for none.
    uint32_t version(const wl_interface &interface) const;
    // A proxy of that global at `version`, which the caller destroys.
    void *bind(const wl_interface &interface, uint32_t version);
    // Sends the requests made since.
    void flush();

signals:
    // The events that had arrived are all handled.
    void eventsDispatched();
    // The connection failed: no event will come any more.
    void lost();

private:
    struct Global {
        uint32_t name;
        QByteArray interface;
        uint32_t version;
    };

    explicit WaylandConnection(wl_display *display);
    const Global *global(const wl_interface &interface) const;
    void dispatchEvents();
    void fail();

    wl_display *m_display;
    wl_registry *m_registry;
    QList<Global> m_globals;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

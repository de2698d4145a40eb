#pragma once

#include <QFlags>
#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <memory>
#include <thread>

struct wl_display;
struct wl_event_source;

// A Wayland compositor a test scripts. It runs on a thread of its own, so
// that it answers a client's round trips, offers the global of one window
// list, announces the toplevels the test makes, and logs each request a
// client makes of them ("close foot").
class StandInCompositor {
public:
    enum class WindowList { None, Wlr, Plasma };
    enum State { Activated = 0x1, Minimised = 0x2, SkipTaskbar = 0x4 };
    Q_DECLARE_FLAGS(States, State)

    static std::unique_ptr<StandInCompositor> start(WindowList list);
    // A data table's column "protocol": a row for each window list.
    static void addWindowListColumn();
    virtual ~StandInCompositor();

    // The socket, as WAYLAND_DISPLAY names it.
    QString socket() const { return m_folder.filePath(QStringLiteral("wayland")); }

    // Announces a toplevel, titled by its app id, sent whole to each client;
    // the number names it below.
    int add(const QString &appId, States states = {}, qint64 processId = 0);
    void setStates(int toplevel, States states);
    void remove(int toplevel);
    // Ends every client's connection, as a compositor that quits does.
    void disconnectClients();

    QStringList log() const;

protected:
    struct Toplevel {
        int number;
        QString appId;
        States states;
        qint64 processId;
    };

    StandInCompositor();
    // Ends the thread and the clients; a subclass calls it first as it goes.
    void stop();
    // Each of these runs on the compositor's thread.
    virtual void offerGlobals() = 0;
    virtual void announce(const Toplevel &toplevel) = 0;
    virtual void changed(const Toplevel &toplevel) = 0;
    virtual void gone(const Toplevel &toplevel) = 0;

    wl_display *display() const { return m_display; }
    const QList<Toplevel> &toplevels() const { return m_toplevels; }
    const Toplevel *toplevel(int number) const;
    void record(const QString &request);

private:
    static std::unique_ptr<StandInCompositor> wlr();
    static std::unique_ptr<StandInCompositor> plasma();

    void run(std::function<void()> task);
    void runTasks();
    Toplevel &find(int number);

    QTemporaryDir m_folder;
    wl_display *m_display;
    wl_event_source *m_wakeUp = nullptr;
    int m_wakeUpFd;
    std::thread m_thread;
    mutable QMutex m_mutex;
    std::deque<std::function<void()>> m_tasks;
    QStringList m_log;
    // On the compositor's thread only.
    QList<Toplevel> m_toplevels;
    int m_lastNumber = 0;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(StandInCompositor::States)
Q_DECLARE_METATYPE(StandInCompositor::WindowList)

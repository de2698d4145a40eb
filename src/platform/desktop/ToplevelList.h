#pragma once

#include <QList>
#include <QObject>
#include <QString>

// One window a compositor lists, as far as the dock cares: not its title,
// which no answer depends on and a terminal changes at every prompt.
struct Toplevel {
    // Stays with the window while the list has it, and is never given to another.
    quint32 id = 0;
    QString appId;
    // 0 when the compositor does not say.
    qint64 processId = 0;
    bool activated = false;
    bool minimised = false;
    // False for a window that asks to be left out of task lists.
    bool listed = true;

    bool operator==(const Toplevel &other) const = default;
};

// The windows a Wayland compositor lists through a protocol of its own, and
// what can be done to them. The answers are kept current by the compositor's
// events, so asking costs nothing.
class ToplevelList : public QObject {
    Q_OBJECT
public:
    // In the order the compositor announced them.
    virtual QList<Toplevel> toplevels() const = 0;
    // The toplevels' ids, the most recently activated first; those never
    // activated follow in the order they were announced.
    virtual QList<quint32> recentlyActive() const = 0;

    // Raises and focuses the toplevel, showing it when it was minimised.
    virtual void activate(quint32 id) = 0;
    virtual void minimise(quint32 id) = 0;
    // Asks the toplevel to close, as its close button would.
    virtual void close(quint32 id) = 0;

signals:
    // A toplevel came, went or changed.
    void changed();
};

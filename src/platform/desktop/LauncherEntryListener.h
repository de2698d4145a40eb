#pragma once

#include <QDBusConnection>
#include <QObject>

class LauncherEntries;
class QDBusMessage;
class QDBusServiceWatcher;

// Keeps `entries` current from the launcher-entry updates applications send
// on a bus, and forgets what an application sent once it leaves the bus.
class LauncherEntryListener : public QObject {
    Q_OBJECT
public:
    // A child of `entries`, listening from now on; a connection that is not
    // connected gives nothing.
    LauncherEntryListener(const QDBusConnection &bus, LauncherEntries *entries);

    bool isListening() const { return m_listening; }

private slots:
    void takeUpdate(const QDBusMessage &message);

private:
    LauncherEntries *m_entries;
    QDBusServiceWatcher *m_senders;
    bool m_listening = false;
};

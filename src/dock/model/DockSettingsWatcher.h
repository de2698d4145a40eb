#pragma once

#include "items/SettingsKeys.h"

#include <QObject>

class UserDefaults;

// Turns the changes of the dock's keys in one turn of the event loop (a
// preset writes dozens) into one notice of everything they affect.
class DockSettingsWatcher : public QObject {
    Q_OBJECT
public:
    explicit DockSettingsWatcher(UserDefaults &defaults);

    // The one watcher of this database, made on first use and kept as long as it.
    static DockSettingsWatcher &of(UserDefaults &defaults);

signals:
    void changed(Keys::DockEffects effects);

private:
    void note(Keys::DockEffects effects);
    void deliver();

    Keys::DockEffects m_pending;
};

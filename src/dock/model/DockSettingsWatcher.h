#pragma once

#include "items/SettingsKeys.h"

#include <QObject>

class UserDefaults;

// Tells of the changes of the dock's keys by the groups their declarations
// put them in (Keys::DockEffect), as KConfigXT gives each of its signals:
// every key is wired once, here, so a part of the dock follows the groups it
// draws and never lists keys. What is cheap to do again (a repaint, a reveal
// decision) follows a group's own signal, at once; what is made anew follows
// `changed`, which gathers the changes of one turn of the event loop (a preset
// writes dozens) into one notice of every group they touched.
class DockSettingsWatcher : public QObject {
    Q_OBJECT
public:
    // One for the program's database, made beside it and handed to the parts of the dock.
    explicit DockSettingsWatcher(UserDefaults &defaults, QObject *parent = nullptr);

signals:
    void changed(Keys::DockEffects groups);

    void backgroundChanged();
    void iconShapeChanged();
    void indicatorChanged();
    void badgeChanged();
    void hoverChanged();
    void trashChanged();
    void revealChanged();
    void framesChanged();

private:
    void note(Keys::DockEffects groups);
    void deliver();

    Keys::DockEffects m_pending;
};

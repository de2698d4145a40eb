#pragma once

#include "dock/model/DockItemJoin.h"
#include "items/DockApplications.h"

#include <QStringList>

class ApplicationItems;
class DockSettingsWatcher;
class FolderManager;
class Scheduler;
class WakeableTick;

// The dock's items as every dock window shows them before its own file
// shelf: the pinned entries and running applications, the trash can and the
// folders, joined in that order. The program makes one where the dock is
// composed and hands it to every window, so the workspace is read once
// however many displays show the dock. The settings that choose the items
// refresh it at once. With a scheduler, and while a dock view shows it, the
// running applications are read again a second after the workspace reports
// a change, and every second while it does: an application that starts,
// stops, hides or comes to the front is a change of its row.
class DockItemFeed : public DockItemJoin {
    Q_OBJECT
public:
    // `settingsWatcher` tells of the changes of the sources' defaults.
    DockItemFeed(const DockSources &sources, FolderManager &folders, DockSettingsWatcher &settingsWatcher,
                 Scheduler *scheduler = nullptr, QObject *parent = nullptr);

    // Refreshes, and notes in the log when the running applications changed.
    void refreshRunningApps();

protected:
    void viewedChanged() override;

private:
    void wake();

    ApplicationItems *m_applications;
    WakeableTick *m_tick = nullptr;
    QStringList m_previousRunningApps;
};

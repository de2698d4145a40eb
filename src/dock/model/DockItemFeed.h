#pragma once

#include "dock/model/DockItemModel.h"
#include "items/DockApplications.h"

#include <QList>
#include <QStringList>

class DockShelf;
class FolderManager;
class Scheduler;
class WakeableTick;

// Fills one dock view's item model from what the dock shows: the pinned
// entries and running applications in the order the settings ask for, with
// the divider after the last pinned one, then the trash can, the folders and
// the first files of the shelf, each group after a divider but the trash.
// Every refresh applies the difference as insertions, moves, removals and
// changes of data, as libtaskmanager's launcher list does: an application
// that starts, stops, hides or comes to the front is a change of its row.
class DockItemFeed : public QObject {
    Q_OBJECT
public:
    // With a scheduler the running applications are read again a second
    // after the workspace reports a change, and every second while it does.
    DockItemFeed(const DockSources &sources, FolderManager &folders, DockShelf &shelf,
                 Scheduler *scheduler = nullptr, QObject *parent = nullptr);
    ~DockItemFeed() override;

    const DockItemModel &model() const { return m_model; }

    // Reads the sources and applies what changed.
    void refresh();
    // Refreshes once when the event loop next turns, however often it is asked.
    void scheduleRefresh();
    // Refreshes, and notes in the log when the running applications changed.
    void refreshRunningApps();

private:
    DockSources m_sources;
    FolderManager &m_folders;
    DockShelf &m_shelf;
    DockItemModel m_model;
    WakeableTick *m_tick = nullptr;
    QStringList m_previousRunningApps;
    bool m_refreshPending = false;
};

#include "dock/model/DockItemFeed.h"

#include "dock/model/ApplicationItems.h"
#include "dock/model/DockSettingsWatcher.h"
#include "dock/model/FolderItems.h"
#include "dock/model/TrashItem.h"
#include "platform/desktop/Workspace.h"
#include "platform/time/WakeableTick.h"

#include <chrono>
#include <iostream>

using namespace std::chrono_literals;

DockItemFeed::DockItemFeed(const DockSources &sources, FolderManager &folders, DockSettingsWatcher &settingsWatcher,
                           Scheduler *scheduler, QObject *parent)
    : DockItemJoin(parent), m_applications(new ApplicationItems(sources, this))
{
    const QList<DockItemSource *> parts{m_applications, new TrashItem(sources.defaults, this),
                                        new FolderItems(folders, this)};
    for (DockItemSource *part : parts)
        addSource(part);
    // The settings that choose the items: their order, the divider, the trash can.
    connect(&settingsWatcher, &DockSettingsWatcher::changed, this,
            [this](Keys::DockEffects groups) {
                if (groups & Keys::DockEffect::Rows)
                    refresh();
            });
    if (scheduler) {
        m_tick = new WakeableTick(*scheduler, 1s, [this] {
            if (isViewed())
                refreshRunningApps();
        }, this);
        connect(&sources.workspace, &Workspace::applicationsChanged, this, &DockItemFeed::wake);
        // A stored list changes the items at once; the running applications
        // the dock shows are looked at again with the next tick.
        for (DockItemSource *part : parts)
            connect(part, &DockItemSource::changed, this, &DockItemFeed::wake);
    }
    refresh();
}

void DockItemFeed::wake()
{
    if (m_tick && isViewed())
        m_tick->wake();
}

// The first look is a second after a view first shows the items; with no
// view left, the next one looks again as a new one does.
void DockItemFeed::viewedChanged()
{
    if (isViewed())
        wake();
    else
        m_previousRunningApps.clear();
}

void DockItemFeed::refreshRunningApps()
{
    const QStringList names = m_applications->runningNames();
    if (names != m_previousRunningApps)
        std::cout << "Apps updated!" << std::endl;
    m_previousRunningApps = names;
    refresh();
}

#pragma once

#include "dock/model/DockItemSource.h"
#include "items/DockApplications.h"

#include <QStringList>

// The pinned entries and running applications in the order the settings ask
// for, each running application once, with the divider after the last pinned
// one. Pinned and running are one source: a pinned entry takes the row of
// its running application, and the settings put either part first.
class ApplicationItems : public DockItemSource {
    Q_OBJECT
public:
    explicit ApplicationItems(const DockSources &sources, QObject *parent = nullptr);

    QList<DockItem> items() const override;
    // The names of the running applications the dock shows, in the workspace's order.
    QStringList runningNames() const;
    const DockSources &sources() const { return m_sources; }

private:
    DockSources m_sources;
};

#pragma once

#include "dock/model/DockItemModel.h"

#include <QList>
#include <QObject>

// One part of the dock's items, in display order: the applications, the
// trash can, the folders, a view's file shelf. A join lists its sources one
// after another (DockItemJoin). A source tells of changes of what it lists
// itself (a stored list, the shelf); what the dock's settings choose is read
// again when they change (the feed's Rows group).
class DockItemSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QList<DockItem> items() const = 0;

signals:
    // items() may answer otherwise.
    void changed();
};

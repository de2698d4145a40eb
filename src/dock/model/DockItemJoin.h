#pragma once

#include "dock/model/DockItemModel.h"
#include "dock/model/DockItemSource.h"

#include <QList>
#include <QPointer>

// Joins item sources, in order, into one item model: a refresh reads every
// source and applies the joined list to the model as the minimal difference
// (DockItemModel::reload), so a view keeps the widget of every item that
// stays. A source's change is applied when the event loop next turns, once
// for changes made together. A join is itself a source, of what its model
// holds, and tells of every refresh: joined into another, its changes apply
// there at once, as it has gathered its own, and it knows it is viewed.
class DockItemJoin : public DockItemSource {
    Q_OBJECT
public:
    explicit DockItemJoin(QObject *parent = nullptr);
    ~DockItemJoin() override;

    // Lists `source`'s items after those of the sources added before.
    void addSource(DockItemSource *source);

    const DockItemModel &model() const { return m_model; }
    QList<DockItem> items() const override { return m_model.items(); }

    // Reads the sources and applies what changed.
    void refresh();
    // Refreshes once when the event loop next turns, however often it is asked.
    void scheduleRefresh();

protected:
    // Whether another join lists this one: a dock view shows its items.
    bool isViewed() const { return m_viewers > 0; }
    // The join became viewed, or stopped being viewed.
    virtual void viewedChanged() {}

private:
    void addViewer(int count);

    QList<QPointer<DockItemSource>> m_sources;
    DockItemModel m_model;
    int m_viewers = 0;
    bool m_refreshPending = false;
};

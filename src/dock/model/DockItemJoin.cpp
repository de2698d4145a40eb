/*
 * Merges ordered item sources into one model and passes viewer counts down to nested joins.
 * addSource wires a plain source to the batched scheduleRefresh, and a nested join to an immediate
 * refresh while counting this join as one of its viewers; the destructor gives those counts back.
 * refresh renumbers repeated ids and hands the list to the model's reload.
 */
#include "dock/model/DockItemJoin.h"

#include <QHash>

DockItemJoin::DockItemJoin(QObject *parent)
    : DockItemSource(parent), m_model(this)
{
}

DockItemJoin::~DockItemJoin()
{
    for (const QPointer<DockItemSource> &source : std::as_const(m_sources)) {
        // QPointer yields null for a source already destroyed; only joins received a viewer count
        // to give back.
        if (auto *join = qobject_cast<DockItemJoin *>(source.data()))
            join->addViewer(-1);
    }
}

void DockItemJoin::addSource(DockItemSource *source)
{
    m_sources.append(source);
    if (auto *join = qobject_cast<DockItemJoin *>(source)) {
        connect(join, &DockItemSource::changed, this, &DockItemJoin::refresh);
        join->addViewer(1);
    } else {
        connect(source, &DockItemSource::changed, this, &DockItemJoin::scheduleRefresh);
    }
}

void DockItemJoin::addViewer(int count)
{
    const bool viewed = isViewed();
    m_viewers += count;
    // viewedChanged fires only when the count crosses zero (0 to 1, 1 to 0), not from 1 to 2.
    if (isViewed() != viewed)
        viewedChanged();
}

void DockItemJoin::scheduleRefresh()
{
    // Already queued: the one pending call will see every change made before it runs.
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    // Several changes in one turn of the event loop (a preset, an import) refresh once.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A direct refresh() after queuing clears the flag, so this queued call does not
            // repeat it.
            if (m_refreshPending)
                refresh();
        },
        Qt::QueuedConnection);
}

void DockItemJoin::refresh()
{
    m_refreshPending = false;
    QList<DockItem> joined;
    // Equal items (a file dropped twice) count their occurrences.
    QHash<DockItemId, int> occurrences;
    for (const QPointer<DockItemSource> &source : std::as_const(m_sources)) {
        if (!source)
            continue;
        for (DockItem item : source->items()) {
            // Counts per kind and key with occurrence zeroed: the first equal item gets 0, the
            // second 1, the third 2, giving reload the unique ids it requires.
            item.id.occurrence = occurrences[DockItemId{item.id.kind, item.id.key, 0}]++;
            joined.append(std::move(item));
        }
    }
    m_model.reload(joined);
    emit changed();
}

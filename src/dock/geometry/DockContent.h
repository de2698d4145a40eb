#pragma once

#include "dock/geometry/DockItemKind.h"

#include <QList>

// What a dock view shows, as far as the size of its window depends on it:
// read from the view's item model, never worked out again from the sources.
struct DockContent {
    // The kind of each item in the row, in order, dividers included.
    QList<DockItemKind> items;
    // The pinned items among them, spacers included.
    qsizetype pinnedCount = 0;

    bool operator==(const DockContent &other) const = default;
};

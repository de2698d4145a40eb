#pragma once

#include <QList>

// What the dock shows, as far as the size of its windows depends on it.
struct DockContent {
    // One entry per dock item, in order: true for a spacer.
    QList<bool> itemIsSpacer;
    qsizetype folderCount = 0;
    qsizetype pinnedCount = 0;

    // The program's dock items, folders and pinned entries now.
    static DockContent current();
};

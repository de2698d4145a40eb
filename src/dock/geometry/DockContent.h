#pragma once

#include <QList>

#include <functional>

class FolderManager;
class QObject;
struct DockSources;

// What the dock shows, as far as the size of its windows depends on it.
struct DockContent {
    // One entry per dock item, in order: true for a spacer.
    QList<bool> itemIsSpacer;
    qsizetype folderCount = 0;
    qsizetype pinnedCount = 0;

    // The dock items, folders and pinned entries of these sources now.
    static DockContent of(const DockSources &sources, const FolderManager &folders);
    // The program's own.
    static DockContent current();

    // Calls `changed` whenever of(sources, folders) may answer otherwise, as
    // long as `context` lives.
    static void watch(
        const DockSources &sources, FolderManager &folders, QObject *context, const std::function<void()> &changed);
    // Watches the program's own.
    static void watchCurrent(QObject *context, const std::function<void()> &changed);
};

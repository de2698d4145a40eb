/*
 * Lays out a dock row as slots from plain inputs: app and spacer slots with an optional divider
 * after the last pinned one, then the trash, folder and shelf slots, each folder or shelf group
 * opened by a divider. It also holds small checks for scrolling, running and frontmost state.
 */
#include "dock/model/DockRowSlots.h"

#include "items/DockApplications.h"

namespace DockRowSlots {

bool isSpacer(const AppInfo &item)
{
    return item.isSpacer;
}

std::optional<int> lastPinnedIndex(const QList<AppInfo> &items, const QSet<QString> &pinnedNames)
{
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        // Pinned is matched by item name here, and spacers always count as pinned.
        if (isSpacer(items[i]) || pinnedNames.contains(items[i].name))
            return int(i);
    }
    return std::nullopt;
}

QList<Slot> itemSlots(const Input &input)
{
    using Kind = Slot::Kind;
    QList<Slot> result;
    const std::optional<int> lastPinned = lastPinnedIndex(input.items, input.pinnedNames);
    const bool divider = input.separatePersistentAndOpenApps && !input.onlyShowPersistentApps && lastPinned;
    for (int i = 0; i < int(input.items.size()); ++i) {
        // The index points back into input.items.
        result.append({isSpacer(input.items[i]) ? Kind::Spacer : Kind::App, i});
        if (divider && i == *lastPinned)
            result.append({Kind::Divider});
    }
    return result;
}

QList<Slot> extraSlots(const Input &input)
{
    using Kind = Slot::Kind;
    QList<Slot> result;
    if (input.showTrash)
        result.append({Kind::Trash});
    if (input.folderCount > 0) {
        result.append({Kind::Divider});
        for (int i = 0; i < input.folderCount; ++i)
            result.append({Kind::Folder, i});
    }
    if (input.shelfFileCount > 0) {
        result.append({Kind::Divider});
        // At most shownShelfFiles slots are added, but the divider appears whenever any shelf file
        // exists.
        for (int i = 0; i < std::min(input.shelfFileCount, shownShelfFiles); ++i)
            result.append({Kind::ShelfFile, i});
    }
    return result;
}

bool scrolls(const QList<AppInfo> &items)
{
    // A row of 21 or more items scrolls.
    return items.size() >= 21;
}

bool isAppRunning(const QList<RunningApplication> &running, const AppInfo &item)
{
    return runningAppMatchingAppInfo(running, item).has_value();
}

bool isFrontmost(const std::optional<RunningApplication> &frontmost, const AppInfo &item)
{
    // Matches by localized name only, so a frontmost application without one marks no item.
    return frontmost && frontmost->localizedName && *frontmost->localizedName == item.name;
}

} // namespace DockRowSlots

#pragma once

#include "items/AppInfo.h"
#include "platform/desktop/RunningApplication.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// What the dock's item row holds, in order, decided from the items and the
// settings; the widgets are made from it.
namespace DockRowSlots {

struct Slot {
    enum class Kind { App, Spacer, Divider, Trash, Folder, ShelfFile };
    Kind kind;
    // Position in the items, folders or shelf files; -1 for dividers and the trash.
    int index = -1;

    bool operator==(const Slot &other) const = default;
};

struct Input {
    QList<AppInfo> items;
    // Names of the pinned applications; a spacer is always pinned.
    QSet<QString> pinnedNames;
    bool separatePersistentAndOpenApps = false;
    bool onlyShowPersistentApps = false;
    bool showTrash = true;
    int folderCount = 0;
    int shelfFileCount = 0;
};

// The row holds at most this many shelf files; the rest wait on the shelf.
constexpr int shownShelfFiles = 3;

bool isSpacer(const AppInfo &item);
std::optional<int> lastPinnedIndex(const QList<AppInfo> &items, const QSet<QString> &pinnedNames);
// The applications and spacers, with the divider after the last pinned item.
QList<Slot> itemSlots(const Input &input);
// The trash can, the folders and the shelf, each group after a divider but the trash.
QList<Slot> extraSlots(const Input &input);
// Long lists scroll: 21 items or more (trash, folders and shelf not counted).
bool scrolls(const QList<AppInfo> &items);

bool isAppRunning(const QList<RunningApplication> &running, const AppInfo &item);
bool isFrontmost(const std::optional<RunningApplication> &frontmost, const AppInfo &item);

} // namespace DockRowSlots

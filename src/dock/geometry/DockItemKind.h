#pragma once

#include <QList>

// What a dock item is, decided once where the item comes from: the one list
// of kinds the model, the delegates and the layouts share.
enum class DockItemKind { Application, Spacer, Divider, Trash, Folder, ShelfFile };

// How the dock's row lays out an item of one kind: adding a kind adds a row
// to this table, besides the model and the kind's delegate.
struct DockItemPlacement {
    // Where it sits: with the applications (the part that scrolls) or after
    // them, with the trash can, the folders and the shelf.
    enum class Part { Applications, Extras } part = Part::Applications;
    // The row's side padding either side of it.
    bool padded = false;
    // Keeps the open-application indicator's room, as application icons do,
    // so that it lines up with them.
    bool keepsIndicatorRoom = false;
};

// A divider sits in the part of the group it opens: `opensExtras` for the
// folders' and the shelf's, not for the one after the pinned applications.
DockItemPlacement placementOf(DockItemKind kind, bool opensExtras = false);

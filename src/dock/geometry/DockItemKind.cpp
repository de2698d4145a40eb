/*
 * Maps each item kind to its part of the row, whether it is padded, and whether it keeps the
 * indicator's room.
 */
#include "dock/geometry/DockItemKind.h"

DockItemPlacement placementOf(DockItemKind kind, bool opensExtras)
{
    using Part = DockItemPlacement::Part;
    switch (kind) {
    case DockItemKind::Application:
    case DockItemKind::Spacer:
        return {Part::Applications, false, false};
    case DockItemKind::Divider:
        return {opensExtras ? Part::Extras : Part::Applications, true, false};
    case DockItemKind::Trash:
    case DockItemKind::Folder:
        return {Part::Extras, true, true};
    case DockItemKind::ShelfFile:
        return {Part::Extras, false, false};
    }
    // An enum value outside the listed kinds gets the default placement: with the applications,
    // unpadded.
    return {};
}

#pragma once

#include "dock/geometry/DockItemKind.h"
#include "items/DockPosition.h"

#include <QList>
#include <QRectF>
#include <QString>

class UserDefaults;

// What the frame layout of the dock windows depends on: the settings and the
// counts of what the dock shows.
struct DockLayoutInput {
    DockPosition position;
    bool showTime = true;
    bool showDate = true;
    QString clockStyle = QStringLiteral("digital");
    double appSpacing = 20.0;
    double offset = 25.0;
    bool fullWidth = false;
    double iconSize = 40.0;
    bool openAppsIndicator = true;
    double widthMultiplier = 1.0;
    bool separatePersistentAndOpenAppsWithDivider = false;
    bool showTrash = true;
    qint64 temporaryFilesCount = 0;
    double reservedSpaceMultiplier = 1.0;

    // The kind of each item in the dock's row, in order, and how many are pinned.
    QList<DockItemKind> items;
    qsizetype pinnedCount = 0;
    // What the dock views' content needs along the dock; a window too short
    // for it is lengthened, so nothing the view draws is cut off.
    double minimumLength = 0.0;

    // The settings part, read from the database; the counts stay empty.
    static DockLayoutInput fromSettings(UserDefaults &defaults);

    bool operator==(const DockLayoutInput &other) const = default;
};

struct DockLayout {
    // One frame per window display, in the same order.
    QList<QRectF> frames;
    // The depth of the screen strip kept free of other windows.
    double dockThickness = 0.0;
    // A date without the time is switched off.
    bool clearShowDate = false;
};

// Frames are in screen coordinates with the origin at the bottom left, y up.
// `windowDisplays` holds the frame of each window's display; full width
// follows `mainDisplay`. A frame never exceeds its display and is always finite.
DockLayout computeDockLayout(const DockLayoutInput &input, const QList<QRectF> &windowDisplays,
                             const QRectF &mainDisplay);

// The window layout's column: a position whose text begins with "Left" or "Right".
bool isVerticalDockPosition(const DockPosition &position);

/*
 * Computes the dock windows' frames and the depth of the reserved strip from settings and item
 * counts. contentLength estimates the row's length from the counted items and the clock, and
 * computeDockLayout stretches that length and may lengthen it to minimumLength. placeOnDisplay
 * then sets one frame per display, bounded to that display. fromSettings fills only the settings
 * fields, so items, pinnedCount and minimumLength must be set by the caller before computing.
 */
#include "dock/geometry/DockLayout.h"

#include "items/SettingsKeys.h"

#include <algorithm>
#include <cmath>

namespace {

// A length that stored values made absurd (negative, infinite) still gives a
// window the window system accepts.
double boundedLength(double length, double limit)
{
    // NaN fails both tests and gives 0. Positive infinity gives the limit, and negative infinity
    // gives 0.
    if (!std::isfinite(length))
        return length > 0 ? std::max(limit, 0.0) : 0.0;
    return std::clamp(length, 0.0, std::max(limit, 0.0));
}

// Keeps a window next to its display whatever the offset, so coordinates stay finite and small.
double boundedOrigin(double origin, double displayOrigin, double displayLength, double length)
{
    if (!std::isfinite(origin))
        return displayOrigin;
    // The window may start as far as its own length before the display or end at the display's far
    // edge. A NaN origin snaps to the display's origin.
    return std::clamp(origin, displayOrigin - length, displayOrigin + displayLength);
}

// What the window counts of its items: the applications and spacers one
// after another, with the spacing between them, and the folders as a group.
// The trash can and the shelf are counted from their settings, the divider
// by the rule below.
struct CountedItems {
    QList<bool> applicationIsSpacer;
    qsizetype folders = 0;
};

CountedItems countedItems(const DockLayoutInput &in)
{
    CountedItems counted;
    for (const DockItemKind kind : in.items) {
        switch (kind) {
        case DockItemKind::Application:
        case DockItemKind::Spacer:
            // Applications and spacers keep their row order, because the spacing after each
            // depends on its own kind.
            counted.applicationIsSpacer.append(kind == DockItemKind::Spacer);
            break;
        case DockItemKind::Folder:
            ++counted.folders;
            break;
        case DockItemKind::Divider:
        case DockItemKind::Trash:
        case DockItemKind::ShelfFile:
            break;
        }
    }
    return counted;
}

double applicationsLength(const QList<bool> &isSpacer, const DockLayoutInput &in)
{
    double length = 0.0;
    const qsizetype n = isSpacer.size();
    for (qsizetype i = 0; i < n; ++i) {
        const bool spacer = isSpacer.at(i);
        // A spacer counts half an icon and half a spacing. With icon 40 and spacing 20, the row
        // [app, spacer, app] gives 40+20 + 20+10 + 40 = 130. No spacing follows the last item.
        length += spacer ? in.iconSize * 0.5 : in.iconSize;
        if (i < n - 1)
            length += spacer ? in.appSpacing * 0.5 : in.appSpacing;
    }
    return length;
}

double contentLength(const DockLayoutInput &in)
{
    const CountedItems items = countedItems(in);
    const double f = double(items.folders);
    // f icons take f-1 spacings, and the max keeps zero folders at 0 instead of minus one spacing.
    // Three folders at icon 40 and spacing 20 give 120 + 40 = 160.
    const double folders = f * in.iconSize + (std::max(f, 1.0) - 1.0) * in.appSpacing;

    const qint64 t = in.temporaryFilesCount;
    // The shelf counts like the folders plus a fixed 36 points, and nothing when it is empty. Two
    // files at 40/20 give 80 + 20 + 36 = 136.
    const double shelf = t >= 1 ? double(t) * in.iconSize + double(t - 1) * in.appSpacing + 36.0 : 0.0;
    const double trash = in.showTrash ? in.iconSize + 16.0 : 0.0;

    const bool analog = in.clockStyle == QLatin1String("analog");
    double clock = 0.0;
    if (in.showTime)
        clock = analog ? 120.0 : in.iconSize * 0.2 + 130.0;
    const double date = in.showDate && !analog ? in.iconSize * 0.1 + 65.0 : 0.0;

    const bool hasPinnedParts = t >= 1 || in.pinnedCount != 0 || items.folders != 0;
    // The 5-point divider counts only when the setting is on, something is pinned (apps, shelf
    // files or folders), and there are more applications and spacers than pinned items.
    const double divider = in.separatePersistentAndOpenAppsWithDivider && hasPinnedParts
            && items.applicationIsSpacer.size() > in.pinnedCount
        ? 5.0
        : 0.0;

    return applicationsLength(items.applicationIsSpacer, in) + folders + 36.0 + shelf + trash + clock + date + divider;
}

QRectF placeOnDisplay(const DockLayoutInput &in, const QRectF &display, double baseWidth, double baseHeight)
{
    const double sx = display.x(), sy = display.y(), sw = display.width(), sh = display.height();
    const double W = boundedLength(baseWidth, sw), H = boundedLength(baseHeight, sh), d = in.offset;
    using Place = DockPosition::Place;
    const DockPosition &p = in.position;

    // These defaults serve a bottom dock: centred across the display, lifted by the offset, 20
    // points shorter than the base height.
    double x = sx + (sw - W) * 0.5;
    double y = sy + d;
    double width = W;
    double height = H - 20.0;
    // With y up, a top dock hangs from the display's top: sy + sh - H - d.
    if (p.isTop()) {
        y = sy + sh - H - d;
        height = H;
    } else if (p.is(Place::Left)) {
        x = sx + d;
        y = sy + (sh - H) * 0.5;
        width = W + (in.openAppsIndicator ? 5.0 : 10.0);
        height = H;
    } else if (p.is(Place::Right)) {
        x = sx + sw - W - d + 20.0;
        y = sy + (sh - H) * 0.5;
        height = H;
    }
    // Corner places override x only after the side cases, keeping the top or bottom y set above.
    if (p.is(Place::TopLeft) || p.is(Place::BottomLeft))
        x = sx + d;
    else if (p.is(Place::TopRight) || p.is(Place::BottomRight))
        x = sx + sw - W - d;

    // The widening for a left dock can exceed the display, so width and height are bounded again.
    width = boundedLength(width, sw);
    height = boundedLength(height, sh);
    return QRectF(boundedOrigin(x, sx, sw, width), boundedOrigin(y, sy, sh, height), width, height);
}

} // namespace

bool isVerticalDockPosition(const DockPosition &position)
{
    return position.beginsWithSide();
}

DockLayoutInput DockLayoutInput::fromSettings(UserDefaults &defaults)
{
    DockLayoutInput in;
    in.position = DockPosition::stored(defaults);
    in.showTime = Setting<bool>(Keys::customDockShowTime, defaults)();
    in.showDate = Setting<bool>(Keys::customDockShowDate, defaults)();
    in.clockStyle = Setting<QString>(Keys::customDockClockStyle, defaults)();
    in.appSpacing = Setting<double>(Keys::customDockAppSpacing, defaults)();
    in.offset = Setting<double>(Keys::customDockOffset, defaults)();
    in.fullWidth = Setting<bool>(Keys::customDockFullWidth, defaults)();
    in.iconSize = Setting<double>(Keys::customDockIconSize, defaults)();
    in.openAppsIndicator = Setting<bool>(Keys::customDockOpenAppsIndicator, defaults)();
    in.widthMultiplier = Setting<double>(Keys::customDockWidthMultiplier, defaults)();
    in.separatePersistentAndOpenAppsWithDivider
        = Setting<bool>(Keys::customDockSeparatePersistentAndOpenAppsWithDivider, defaults)();
    in.showTrash = Setting<bool>(Keys::customDockShowTrash, defaults)();
    in.temporaryFilesCount = Setting<qint64>(Keys::customDockTemporaryFilesCount, defaults)();
    in.reservedSpaceMultiplier = Setting<double>(Keys::customDockReservedScreenSpaceMultiplier, defaults)();
    return in;
}

DockLayout computeDockLayout(const DockLayoutInput &in, const QList<QRectF> &windowDisplays,
                             const QRectF &mainDisplay)
{
    const bool vertical = isVerticalDockPosition(in.position);
    const auto windowLength
        = [&](double content) { return std::ceil(content * (vertical ? 1.0 : 1.07) * in.widthMultiplier); };
    // The views' own length stands in for the counted one only when the
    // counted window would not hold it, and gets the same room at the ends.
    const double counted = windowLength(contentLength(in));
    const double viewLength = std::isfinite(in.minimumLength) ? in.minimumLength : 0.0;
    // The view's length wins only when it is longer than the counted length, and then it gets the
    // same stretch. Counted 321 and view 400 give ceil(428) = 428.
    const double length = viewLength > counted ? std::max(counted, windowLength(viewLength)) : counted;
    const double thickness = in.iconSize + (in.openAppsIndicator ? 45.0 : 43.0);

    double baseWidth = 0.0;
    double baseHeight = 0.0;
    if (vertical) {
        baseWidth = thickness;
        // Full width takes the main display's length for every window display.
        baseHeight = in.fullWidth ? mainDisplay.height() : length;
    } else {
        baseHeight = thickness;
        baseWidth = in.fullWidth ? mainDisplay.width() : length;
    }

    DockLayout layout;
    using Edge = DockPosition::Edge;
    const std::optional<Edge> edge = in.position.namedEdge();
    const bool across = edge == Edge::Top || edge == Edge::Bottom;
    // The depth is (base - 20 + 2·offset) · multiplier. With icon 40, indicator on and offset 25,
    // that is (85 - 20 + 50) · 1 = 115. A position with no top or bottom edge uses the base width.
    const double thicknessBase = (across ? baseHeight : baseWidth) - 20.0;
    const double dockThickness = (thicknessBase + 2.0 * in.offset) * in.reservedSpaceMultiplier;
    // A NaN, infinite or negative depth reserves nothing.
    layout.dockThickness = std::isfinite(dockThickness) ? std::max(dockThickness, 0.0) : 0.0;

    layout.frames.reserve(windowDisplays.size());
    for (const QRectF &display : windowDisplays)
        layout.frames.append(placeOnDisplay(in, display, baseWidth, baseHeight));

    layout.clearShowDate = !in.showTime;
    return layout;
}

#pragma once

#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

// One on-screen window as the window system lists it; a field it did not
// report is empty.
struct ListedWindow {
    std::optional<qint64> ownerProcessId;
    // 0 for normal application windows.
    std::optional<int> layer;
    std::optional<QString> ownerName;
    std::optional<quint32> number;
    // The whole window with its frame, in Qt's top-left screen coordinates.
    std::optional<QRectF> bounds;
};

// Other applications' windows: listed, and moved out of the way.
class WindowList {
public:
    virtual ~WindowList() = default;

    // Visible windows on the current desktop, bottom-most first.
    virtual QList<ListedWindow> onScreenWindows() const = 0;
    // Asks for the window to take this frame; the window may refuse a size.
    virtual void moveWindow(quint32 number, const QRectF &frame) = 0;
};

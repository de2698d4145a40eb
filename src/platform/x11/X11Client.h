#pragma once

#include "platform/x11/X11Atoms.h"

#include <QFlags>
#include <QList>
#include <QMargins>
#include <QRect>
#include <QString>

#include <xcb/xcb.h>

#include <optional>

// One managed top-level window, as far as the dock cares. A property the
// client does not set, or that could not be read, keeps its default.
struct X11Client {
    enum Field : uint {
        Class = 0x1,
        ProcessId = 0x2,
        WindowType = 0x4,
        State = 0x8,
        IcccmState = 0x10,
        Desktop = 0x20,
        FrameExtents = 0x40,
        Geometry = 0x80,
        Frame = 0x100,
        ApplicationId = 0x200,
    };
    Q_DECLARE_FLAGS(Fields, Field)
    static constexpr Fields allFields{Class | ProcessId | WindowType | State | IcccmState | Desktop | FrameExtents
                                      | Geometry | Frame | ApplicationId};

    xcb_window_t window = XCB_WINDOW_NONE;
    qint64 processId = 0;
    // The two texts of WM_CLASS.
    QString instance;
    QString windowClass;
    // What GTK and KDE applications name themselves by: _GTK_APPLICATION_ID
    // and _KDE_NET_WM_DESKTOP_FILE.
    QString applicationId;
    QString desktopFile;
    QList<xcb_atom_t> windowTypes;
    QList<xcb_atom_t> states;
    // ICCCM WM_STATE: 1 normal, 3 iconic, 0 withdrawn or unknown.
    uint32_t icccmState = 0;
    std::optional<uint32_t> desktop;
    QMargins frameExtents;
    // The client area in root coordinates, in device pixels.
    QRect geometry;
    // The window's top-level ancestor: the frame its window manager put it
    // in, or the window itself.
    xcb_window_t frameWindow = XCB_WINDOW_NONE;

    // A normal or dialog window that wants to be in a task list.
    bool isListed(const X11Atoms &atoms) const;
    // Iconified.
    bool isHidden(const X11Atoms &atoms) const;
    // 0 for ordinary windows; desktops below, docks and windows kept on top above.
    int layer(const X11Atoms &atoms) const;
    // The whole window with the frame the window manager draws around it.
    QRect frame() const { return geometry.marginsAdded(frameExtents); }

    bool operator==(const X11Client &other) const = default;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(X11Client::Fields)

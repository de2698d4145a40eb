#pragma once

#include <QFlags>
#include <QList>

#include <xcb/xcb.h>

#include <optional>

// What the root window tells of the managed windows.
struct X11Root {
    enum Field : uint {
        ClientList = 0x1,
        Stacking = 0x2,
        ActiveWindow = 0x4,
        CurrentDesktop = 0x8,
    };
    Q_DECLARE_FLAGS(Fields, Field)
    static constexpr Fields allFields{ClientList | Stacking | ActiveWindow | CurrentDesktop};

    // In mapping order.
    QList<xcb_window_t> clients;
    // Bottom-most first.
    QList<xcb_window_t> stacking;
    xcb_window_t activeWindow = XCB_WINDOW_NONE;
    std::optional<uint32_t> currentDesktop;

    // The _NET_WM_DESKTOP of a window shown on every desktop.
    static constexpr uint32_t allDesktops = 0xFFFFFFFF;

    bool operator==(const X11Root &other) const = default;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(X11Root::Fields)

#pragma once

#include "platform/desktopdock/DesktopSession.h"
#include "platform/standin/DockKeyTable.h"
#include "platform/standin/DockTiles.h"

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The desktop's dock as its GSettings show it: Plank (its first enabled dock,
// with its launcher files) or Dash to Dock (with GNOME Shell's favourites).
// Writes touch only the keys they are given, each clamped to the schema's range.
class GSettingsDock {
public:
    // The dock that is present (schema installed; Plank configured or running
    // in `session`, Dash to Dock enabled or GNOME Shell running there), the
    // running one where both are; nothing when neither is.
    static std::unique_ptr<GSettingsDock> detect(const DesktopSession &session);
    virtual ~GSettingsDock() = default;

    DesktopDock kind() const { return m_kind; }
    // Names the dock and, for Plank, which of its docks: "plank:dock1", "dash-to-dock".
    virtual std::string identity() const = 0;

    // The mapped keys as the dock holds them now.
    DockValues values() const;
    // Sets `values` and resets `resets` to their defaults in one change. A value
    // outside a key's range is clamped; one the schema refuses is left out with
    // a line on `err`.
    void write(const DockValues &values, const std::vector<std::string> &resets, std::ostream &err);

    // The pinned applications in the dock's order; nothing when they cannot be read.
    virtual std::optional<std::vector<PinnedApp>> pinnedApps() const = 0;
    // Pins exactly `apps`, in order, keeping the dock's items that are no
    // application (Plank's docklets, uninstalled favourites).
    virtual bool setPinnedApps(const std::vector<PinnedApp> &apps, std::ostream &err) = 0;

    // Waits until the backend has stored every change.
    static void sync();

protected:
    GSettingsDock(DesktopDock kind, void *settings);
    // The dock's GSettings object.
    void *settings() const { return m_settings.get(); }

    DesktopDock m_kind;
    // void * so that no caller sees GLib.
    std::shared_ptr<void> m_settings;
};

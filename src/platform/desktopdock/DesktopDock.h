#pragma once

#include "platform/desktopdock/DockKeyMapping.h"
#include "platform/desktopdock/PinnedApp.h"

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The desktop's own dock as the sync keeps the com.apple.dock domain in step
// with it: its counterparts of the domain's keys, the files it keeps its
// settings and items in, and its pinned applications. One class for each
// dock, in a folder of its own with its table of keys; chooseDesktopDock
// (DesktopDocks.h) picks the one of the session.
class DesktopDock {
public:
    virtual ~DesktopDock() = default;

    // Names the dock and, for Plank, which of its docks: "plank:dock1", "dash-to-dock".
    virtual std::string identity() const = 0;
    // The dock's counterparts of the domain's keys.
    virtual const std::vector<DockKeyMapping> &keyMappings() const = 0;
    // The files and folders the dock keeps its own settings and items in,
    // beyond the desktop's settings store: a change of theirs may be the dock's.
    virtual std::vector<std::string> stampedFiles() const = 0;

    // The mapped keys as the dock holds them now.
    virtual DockValues values() const = 0;
    // Sets `values` and resets `resets` to their defaults in one change. A value
    // outside what the dock accepts is clamped; one it refuses is left out with
    // a line on `err`.
    virtual void write(const DockValues &values, const std::vector<std::string> &resets, std::ostream &err) = 0;

    // `app` as this dock names it (its entry's file URL and desktop-file id);
    // nothing when no such application is installed here.
    virtual std::optional<PinnedApp> installedApp(const PinnedApp &app) const = 0;
    // The pinned applications in the dock's order; nothing when they cannot be read.
    virtual std::optional<std::vector<PinnedApp>> pinnedApps() const = 0;
    // Pins exactly `apps`, in their order where the dock takes one, with a
    // line on `err` where it does not. The items no application stands for
    // (folders, docklets, entries not installed) keep their places.
    virtual bool setPinnedApps(const std::vector<PinnedApp> &apps, std::ostream &err) = 0;

    // Finishes or undoes what a sync killed midway left half done.
    virtual void recover() { }
    // Waits until every change is stored.
    virtual void sync() = 0;
};

// A dock set up in the session, and whether it runs there.
struct FoundDesktopDock {
    bool running = false;
    std::unique_ptr<DesktopDock> dock;
};

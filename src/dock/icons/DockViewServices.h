#pragma once

#include "items/AppInfo.h"
#include "items/DockApplications.h"
#include "items/QuickActions.h"

#include <QString>

#include <functional>
#include <optional>

class AppIconCache;
class DockSettingsWatcher;
class ExcludedAppsManager;
class FloatingOverlayManager;
class FolderManager;
class IncludedAppsManager;
class Scheduler;
class SoundPlayer;
class UserDefaults;
class WindowPictures;
class Workspace;

// What the dock view and its icons use of the program, made where the
// program is put together; tests and off-screen pictures build their own.
struct DockViewServices {
    UserDefaults *defaults = nullptr;
    // Tells of the changes of `defaults` the dock follows.
    DockSettingsWatcher *settingsWatcher = nullptr;
    Scheduler *scheduler = nullptr;
    Workspace *workspace = nullptr;
    IncludedAppsManager *included = nullptr;
    ExcludedAppsManager *excluded = nullptr;
    FolderManager *folders = nullptr;
    AppIconCache *icons = nullptr;
    // What a click on an application item does.
    std::function<void(const AppInfo &item)> openItem;
    // An application menu's "Reveal in Finder" and quick actions; empty: they do nothing.
    std::function<void(const QString &name)> revealAppInFinder;
    std::function<void(const QuickAction &action)> performQuickAction;
    // Null: no sounds.
    SoundPlayer *sounds = nullptr;
    // Null: no hover labels.
    FloatingOverlayManager *overlay = nullptr;
    // Where the clocks put their frames on screen; null: through Qt's repaints.
    WindowPictures *windowPictures = nullptr;
    // The system Dock's badge number for an application path; empty: no reads.
    std::function<std::optional<qint64>(const QString &path)> badgeCount;
    // Whether reading a path's count again gives the same answer and prints
    // nothing while its file stays; empty: a read may always answer otherwise.
    std::function<bool(const QString &path)> badgeCountSettled;
    // How the views move and refresh themselves.
    enum class Mode {
        // Spring and fade animations and the periodic refreshes (running
        // applications, clock, badges): the program's own dock.
        Live,
        // The periodic refreshes, with every change shown at its end state at once.
        Instant,
        // Neither: a picture drawn off screen.
        Still,
    };
    Mode mode = Mode::Live;

    bool animated() const { return mode == Mode::Live; }
    bool live() const { return mode != Mode::Still; }

    // Where the dock's applications come from.
    DockSources sources() const;
};

#pragma once

#include "DockViewFixture.h"

// What the dock windows' views use, made as main() makes it but on a test's
// defaults, scheduler and workspace: pinned items under a temporary home, one
// watcher of the defaults, no sounds, hover labels or badges, animations on.
struct DockWindowServices {
    DockWindowServices(UserDefaults &defaults, Scheduler &scheduler, Workspace &workspace)
        : defaults(defaults), scheduler(scheduler), workspace(workspace)
    {
    }

    UserDefaults &defaults;
    Scheduler &scheduler;
    Workspace &workspace;
    QTemporaryDir home;
    AppIconCache icons{workspace};
    IncludedAppsManager included{defaults, workspace, icons, home.path()};
    ExcludedAppsManager excluded{defaults};
    FolderManager folders{defaults};
    DockSettingsWatcher settingsWatcher{defaults};

    DockSources sources() { return DockSources{workspace, included, excluded, icons, defaults}; }
    DockViewServices services()
    {
        DockViewServices services = dockViewServicesOn(sources(), folders, settingsWatcher, scheduler);
        services.mode = DockViewServices::Mode::Live;
        return services;
    }
};

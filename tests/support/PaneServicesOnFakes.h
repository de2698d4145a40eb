#pragma once

#include "items/APIManager.h"
#include "kit/pages/PaneServices.h"
#include "kit/popovers/PopoverState.h"
#include "platform/system/HostLookup.h"
#include "platform/system/NotificationCenter.h"
#include "support/FakeApplicationIcon.h"
#include "support/FakeBeep.h"
#include "support/FakeLoginItemService.h"
#include "support/FakeScheduler.h"
#include "support/FakeShellRunner.h"
#include "support/FakeWorkspace.h"
#include "support/TemporaryDefaults.h"

// The services of the main window, its panes and the onboarding as fakes, on
// fake time: fresh defaults, a notification centre of their own, a fake shell,
// login items and application icon in memory, and the windows' popovers.
// The web service's requests run on real time, as they reach real servers.
struct PaneServicesOnFakes {
    TemporaryDefaults defaults;
    NotificationCenter notifications;
    FakeScheduler scheduler;
    FakeBeep beep;
    FakeWorkspace workspace;
    FakeShellRunner shell;
    FakeLoginItemService loginItems;
    FakeApplicationIcon applicationIcon;
    PopoverState popover { scheduler };
    PopoverState componentPopover { scheduler };
    QtScheduler webTime;
    SystemHostLookup hostLookup;
    APIManager api { defaults, webTime, hostLookup };
    bool customDockSupported = true;

    PaneServices services()
    {
        PaneServices services;
        services.defaults = &defaults;
        services.notifications = &notifications;
        services.scheduler = &scheduler;
        services.beep = &beep;
        services.workspace = &workspace;
        services.shell = &shell;
        services.loginItems = &loginItems;
        services.applicationIcon = &applicationIcon;
        services.popover = &popover;
        services.componentPopover = &componentPopover;
        services.api = &api;
        services.customDockSupported = customDockSupported;
        return services;
    }
};

/*
 * Provides the application shell's services as fakes on fake time, with one real ActivationPolicy
 * and ThemeInstaller, and builds dock environments from them through dock().
 */
#pragma once

#include "dock/DockWindowServices.h"
#include "dock/window/AlwaysOnTopWindowManager.h"
#include "platform/desktop/ActivationPolicy.h"
#include "platform/time/Scheduler.h"
#include "support/FakeAccessibility.h"
#include "support/FakePointerDevice.h"
#include "support/FakeScreens.h"
#include "support/FakeWindowList.h"
#include "support/PaneServicesOnFakes.h"
#include "themes/ThemeInstaller.h"

// The services of the application shell as fakes, on fake time.
struct AppFixture : PaneServicesOnFakes {
    FakeScreens screens;
    FakePointerDevice pointer;
    FakeWindowList windowList;
    FakeAccessibility accessibility;
    // Members are built in declaration order, so pointer and the base's scheduler exist before
    // events uses them.
    GlobalEventMonitor events{pointer, scheduler};
    ActivationPolicy policy;
    // The installer gets webTime as its scheduler, not scheduler.
    ThemeInstaller themes { defaults, notifications, webTime, hostLookup };
    // The dock windows' views keep the program's time.
    QtScheduler programTime;
    // Declared after programTime, which it takes, so that it is built from a constructed
    // scheduler.
    DockWindowServices dockServices { defaults, programTime, workspace };

    DockEnvironment dock()
    {
        // Each call builds a new environment with empty dock content; the view services are filled
        // in afterwards from dockServices.
        DockEnvironment environment { defaults, notifications, scheduler, screens, pointer, events, windowList,
            accessibility, [] { return DockContent {}; }, customDockSupported, 1000 };
        environment.viewServices = dockServices.services();
        return environment;
    }
};

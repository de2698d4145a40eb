#pragma once

#include "dock/DockWindowServices.h"
#include "dock/window/AlwaysOnTopWindowManager.h"
#include "platform/Platform.h"
#include "platform/desktop/ActivationPolicy.h"
#include "platform/system/NotificationCenter.h"
#include "support/FakeAccessibility.h"
#include "support/FakePointerDevice.h"
#include "support/FakeScheduler.h"
#include "support/FakeScreens.h"
#include "support/FakeWindowList.h"
#include "support/FakeWorkspace.h"
#include "support/TemporaryDefaults.h"

// The services of the application shell as fakes, on fake time.
struct AppFixture {
    TemporaryDefaults defaults;
    FakeScheduler scheduler;
    FakeScreens screens;
    FakePointerDevice pointer;
    FakeWindowList windowList;
    FakeAccessibility accessibility;
    FakeWorkspace workspace;
    GlobalEventMonitor events{pointer, scheduler};
    ActivationPolicy policy;
    bool supported = true;
    // The dock windows' views keep the program's time.
    DockWindowServices dockServices{defaults, Platform::scheduler(), workspace};

    DockEnvironment dock()
    {
        DockEnvironment environment{defaults, Platform::notificationCenter(), scheduler, screens, pointer, events,
                                    windowList, accessibility, [] { return DockContent{}; }, supported, 1000};
        environment.viewServices = dockServices.services();
        return environment;
    }
};

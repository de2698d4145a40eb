/*
 * Builds an AlwaysOnTopWindowManager for tests from the test's defaults, notification centre,
 * scheduler and screens. The fake pointer, window list, accessibility and workspace are held as
 * members. Members are declared in the order they must be built, so events and dockServices exist
 * before environment() hands them to the manager.
 */
#pragma once

#include "dock/DockWindowServices.h"
#include "dock/window/AlwaysOnTopWindowManager.h"
#include "platform/system/NotificationCenter.h"
#include "support/FakeAccessibility.h"
#include "support/FakePointerDevice.h"
#include "support/FakeWindowList.h"
#include "support/FakeWorkspace.h"

#include <QCoreApplication>

// The dock's window manager on the test's settings and time, with a fake
// pointer, window list and workspace, on the displays given.
struct DockOnFakes {
    FakePointerDevice pointer;
    FakeWindowList windowList;
    FakeAccessibility accessibility;
    FakeWorkspace workspace;
    // Built on the fake pointer and the test's scheduler, so pointer events follow the test's
    // clock.
    GlobalEventMonitor events;
    DockWindowServices dockServices;
    AlwaysOnTopWindowManager manager;

    DockOnFakes(UserDefaults &defaults, NotificationCenter &notifications, Scheduler &scheduler, Screens &screens)
        : events(pointer, scheduler)
        , dockServices(defaults, scheduler, workspace)
        , manager(environment(defaults, notifications, scheduler, screens))
    {
    }

private:
    // Runs inside the constructor's initialiser list while manager is being built. It relies on
    // pointer, events, windowList, accessibility and dockServices being declared, and so
    // constructed, above manager.
    DockEnvironment environment(
        UserDefaults &defaults, NotificationCenter &notifications, Scheduler &scheduler, Screens &screens)
    {
        DockEnvironment environment { defaults, notifications, scheduler, screens, pointer, events, windowList,
            accessibility,
            [] {
                // Content source for the dock: five application items.
                return DockContent { QList<DockItemKind>(5, DockItemKind::Application), 0 };
            },
            true, QCoreApplication::applicationPid() };
        // Set after the aggregate is built, from the services object that was constructed on the
        // fake workspace.
        environment.viewServices = dockServices.services();
        return environment;
    }
};

#pragma once

#include "dock/window/AlwaysOnTopWindowManager.h"
#include "platform/Platform.h"
#include "platform/system/NotificationCenter.h"
#include "support/FakeAccessibility.h"
#include "support/FakePointerDevice.h"
#include "support/FakeWindowList.h"

#include <QCoreApplication>

// The dock's window manager on the test's settings and time, with a fake
// pointer and window list, on the displays given.
struct DockOnFakes {
    FakePointerDevice pointer;
    FakeWindowList windowList;
    FakeAccessibility accessibility;
    GlobalEventMonitor events;
    AlwaysOnTopWindowManager manager;

    DockOnFakes(UserDefaults &defaults, Scheduler &scheduler, Screens &screens)
        : events(pointer, scheduler)
        , manager({ defaults, Platform::notificationCenter(), scheduler, screens, pointer, events, windowList,
              accessibility,
              [] {
                  return DockContent{QList<DockItemKind>(5, DockItemKind::Application), 0};
              },
              true, QCoreApplication::applicationPid() })
    {
    }
};

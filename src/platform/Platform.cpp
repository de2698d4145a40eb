#include "platform/Platform.h"

#include "platform/Beep.h"
#include "platform/NotificationCenter.h"
#include "platform/Scheduler.h"
#include "platform/UserDefaults.h"
#include "platform/Workspace.h"
#include "platform/x11/X11Workspace.h"

#include <memory>

namespace {

// An installed service, or the desktop one made on first use.
template <typename Service, typename Desktop = Service>
class Slot {
public:
    Service &get()
    {
        if (m_installed)
            return *m_installed;
        if (!m_desktop)
            m_desktop = std::make_unique<Desktop>();
        return *m_desktop;
    }
    void install(Service *service) { m_installed = service; }

private:
    Service *m_installed = nullptr;
    std::unique_ptr<Service> m_desktop;
};

Slot<UserDefaults> defaultsSlot;
Slot<NotificationCenter> notificationSlot;
Slot<Scheduler, QtScheduler> schedulerSlot;
Slot<Workspace, X11Workspace> workspaceSlot;
Slot<Beep, SystemBeep> beepSlot;
bool dockSupported = true;

} // namespace

namespace Platform {

UserDefaults &defaults() { return defaultsSlot.get(); }
void setDefaults(UserDefaults *defaults) { defaultsSlot.install(defaults); }

NotificationCenter &notificationCenter() { return notificationSlot.get(); }

Scheduler &scheduler() { return schedulerSlot.get(); }
void setScheduler(Scheduler *scheduler) { schedulerSlot.install(scheduler); }

Workspace &workspace() { return workspaceSlot.get(); }
void setWorkspace(Workspace *workspace) { workspaceSlot.install(workspace); }

Beep &beep() { return beepSlot.get(); }
void setBeep(Beep *beep) { beepSlot.install(beep); }

bool customDockSupported() { return dockSupported; }
void setCustomDockSupported(bool supported) { dockSupported = supported; }

} // namespace Platform

/*
 * Keeps one slot per platform service; each returns an installed implementation when there is one,
 * and otherwise a desktop implementation that its factory builds on the first get(). The setters
 * only store a pointer. The Services destructor waits for the global thread pool and then destroys
 * the desktop objects in reverse order. A plain flag, true until it is set otherwise, records
 * whether the custom dock is supported.
 */
#include "platform/Platform.h"

#include "platform/desktop/Workspace.h"
#include "platform/session/WindowSystemBackends.h"
#include "platform/settings/UserDefaults.h"
#include "platform/sound/Beep.h"
#include "platform/system/HostLookup.h"
#include "platform/system/NotificationCenter.h"
#include "platform/system/ShellRunner.h"
#include "platform/time/Scheduler.h"
#include "platform/xdg/ApplicationIcon.h"
#include "platform/xdg/LoginItemService.h"

#include <QThreadPool>

#include <memory>

namespace {

// An installed service, or the desktop one made on first use.
template <typename Service>
class Slot {
public:
    using Create = std::unique_ptr<Service> (*)();

    // m_create must not be null. It runs on the first get() that finds nothing installed, and
    // again after release() has dropped the desktop object.
    explicit Slot(Create create) : m_create(create) {}

    // An installed service hides the desktop one without destroying it. Installing nullptr
    // afterwards therefore yields the same desktop object as before, if one was already made.
    Service &get()
    {
        if (m_installed)
            return *m_installed;
        if (!m_desktop)
            m_desktop = m_create();
        return *m_desktop;
    }
    void install(Service *service) { m_installed = service; }
    // Drops only the desktop object and leaves an installed pointer in place. A later get() with
    // nothing installed builds a fresh desktop object.
    void release() { m_desktop.reset(); }

private:
    Create m_create;
    Service *m_installed = nullptr;
    std::unique_ptr<Service> m_desktop;
};

// Factory for slots whose desktop class is default-constructible and derives from Service, for
// example make<Scheduler, QtScheduler> returns a QtScheduler as a Scheduler.
template <typename Service, typename Desktop = Service>
std::unique_ptr<Service> make()
{
    return std::make_unique<Desktop>();
}

Slot<UserDefaults> defaultsSlot(&make<UserDefaults>);
Slot<NotificationCenter> notificationSlot(&make<NotificationCenter>);
Slot<Scheduler> schedulerSlot(&make<Scheduler, QtScheduler>);
// The desktop Workspace is moved out of the backend set for no window system, which is a
// temporary, so the slot becomes its only owner.
Slot<Workspace> workspaceSlot([] { return std::move(WindowSystemBackends::none().workspace); });
Slot<Beep> beepSlot(&make<Beep, SystemBeep>);
Slot<ShellRunner> shellRunnerSlot(&ShellRunner::createDesktop);
Slot<LoginItemService> loginItemSlot(&make<LoginItemService, AutostartLoginItemService>);
Slot<ApplicationIcon> applicationIconSlot(&make<ApplicationIcon, DesktopApplicationIcon>);
Slot<HostLookup> hostLookupSlot(&make<HostLookup, SystemHostLookup>);
// Starts true, so customDockSupported() reports support until setCustomDockSupported(false) is
// called.
bool dockSupported = true;

} // namespace

namespace Platform {

Services::~Services()
{
    // Work handed to other threads (a shell command, reading the Dock's preferences) uses the services too.
    QThreadPool::globalInstance()->waitForDone();
    // The reverse of the order above, so that the defaults, which any other may use, go last.
    hostLookupSlot.release();
    applicationIconSlot.release();
    loginItemSlot.release();
    shellRunnerSlot.release();
    beepSlot.release();
    workspaceSlot.release();
    schedulerSlot.release();
    notificationSlot.release();
    defaultsSlot.release();
}

UserDefaults &defaults() { return defaultsSlot.get(); }
// Stores the pointer only, so the caller must keep the object alive for as long as it stays
// installed.
void setDefaults(UserDefaults *defaults) { defaultsSlot.install(defaults); }

NotificationCenter &notificationCenter() { return notificationSlot.get(); }

Scheduler &scheduler() { return schedulerSlot.get(); }
void setScheduler(Scheduler *scheduler) { schedulerSlot.install(scheduler); }

Workspace &workspace() { return workspaceSlot.get(); }
void setWorkspace(Workspace *workspace) { workspaceSlot.install(workspace); }

Beep &beep() { return beepSlot.get(); }
void setBeep(Beep *beep) { beepSlot.install(beep); }

ShellRunner &shellRunner() { return shellRunnerSlot.get(); }
void setShellRunner(ShellRunner *runner) { shellRunnerSlot.install(runner); }

LoginItemService &loginItemService() { return loginItemSlot.get(); }
void setLoginItemService(LoginItemService *service) { loginItemSlot.install(service); }

ApplicationIcon &applicationIcon() { return applicationIconSlot.get(); }
void setApplicationIcon(ApplicationIcon *icon) { applicationIconSlot.install(icon); }

HostLookup &hostLookup() { return hostLookupSlot.get(); }
void setHostLookup(HostLookup *lookup) { hostLookupSlot.install(lookup); }

bool customDockSupported() { return dockSupported; }
void setCustomDockSupported(bool supported) { dockSupported = supported; }

} // namespace Platform

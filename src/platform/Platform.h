#pragma once

class ApplicationIcon;
class Beep;
class HostLookup;
class LoginItemService;
class NotificationCenter;
class Scheduler;
class ShellRunner;
class UserDefaults;
class Workspace;

// The registry of the platform services that callers look up rather than
// being handed them by the composition root. Each service has a desktop
// implementation made on first use; main() may install others and tests
// install fakes.
// Installed services are not owned: the installer keeps them alive, and
// installing nullptr returns to the desktop one.
namespace Platform {

// Owns the desktop services made while it lives. main() keeps one right after
// the application object, so that every service, and what it saves as it
// goes, is gone while the application still is.
class Services {
public:
    Services() = default;
    ~Services();
    Services(const Services &) = delete;
    Services &operator=(const Services &) = delete;
};

UserDefaults &defaults();
void setDefaults(UserDefaults *defaults);

NotificationCenter &notificationCenter();

Scheduler &scheduler();
void setScheduler(Scheduler *scheduler);

// The session's, which main() installs from the window system's backends
// (platform/session/WindowSystemBackends.h) for the settings panes, which
// open web pages with it; without one, applications are only started from
// their desktop entries.
Workspace &workspace();
void setWorkspace(Workspace *workspace);

Beep &beep();
void setBeep(Beep *beep);

ShellRunner &shellRunner();
void setShellRunner(ShellRunner *runner);

LoginItemService &loginItemService();
void setLoginItemService(LoginItemService *service);

ApplicationIcon &applicationIcon();
void setApplicationIcon(ApplicationIcon *icon);

HostLookup &hostLookup();
void setHostLookup(HostLookup *lookup);

// Whether this system can host the custom dock (macOS 15 or later there).
bool customDockSupported();
void setCustomDockSupported(bool supported);

} // namespace Platform

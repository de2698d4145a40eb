#pragma once

class Beep;
class NotificationCenter;
class Scheduler;
class UserDefaults;
class Workspace;

// The registry of platform services. Each service has a desktop implementation
// created on first use; main() may install others and tests install fakes.
// Installed services are not owned: the installer keeps them alive.
namespace Platform {

UserDefaults &defaults();
void setDefaults(UserDefaults *defaults);

NotificationCenter &notificationCenter();

Scheduler &scheduler();
void setScheduler(Scheduler *scheduler);

Workspace &workspace();
void setWorkspace(Workspace *workspace);

Beep &beep();
void setBeep(Beep *beep);

// Whether this system can host the custom dock (macOS 15 or later there).
bool customDockSupported();
void setCustomDockSupported(bool supported);

} // namespace Platform

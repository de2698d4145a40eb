#pragma once

class Accessibility;
class ApplicationIcon;
class Beep;
class HostLookup;
class LoginItemService;
class ModifierKeys;
class NotificationCenter;
class Scheduler;
class ScriptRunner;
class ShellRunner;
class SoundPlayer;
class TrashFolder;
class UserDefaults;
class Workspace;

// The registry of platform services. Each service has a desktop implementation
// made on first use; main() may install others and tests install fakes.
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
// (platform/session/WindowSystemBackends.h); without one, applications are
// only started from their desktop entries.
Workspace &workspace();
void setWorkspace(Workspace *workspace);

Beep &beep();
void setBeep(Beep *beep);

// The session's, as the workspace; without one, no keys are held.
ModifierKeys &modifierKeys();
void setModifierKeys(ModifierKeys *keys);

Accessibility &accessibility();
void setAccessibility(Accessibility *accessibility);

ScriptRunner &scriptRunner();
void setScriptRunner(ScriptRunner *runner);

ShellRunner &shellRunner();
void setShellRunner(ShellRunner *runner);

SoundPlayer &soundPlayer();
void setSoundPlayer(SoundPlayer *player);

LoginItemService &loginItemService();
void setLoginItemService(LoginItemService *service);

TrashFolder &trashFolder();
void setTrashFolder(TrashFolder *trash);

ApplicationIcon &applicationIcon();
void setApplicationIcon(ApplicationIcon *icon);

HostLookup &hostLookup();
void setHostLookup(HostLookup *lookup);

// Whether this system can host the custom dock (macOS 15 or later there).
bool customDockSupported();
void setCustomDockSupported(bool supported);

} // namespace Platform

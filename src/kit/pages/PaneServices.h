#pragma once

class APIManager;
class ApplicationIcon;
class Beep;
class LoginItemService;
class NotificationCenter;
class PopoverState;
class Scheduler;
class ShellRunner;
class UserDefaults;
class WindowPictures;
class Workspace;

// What the main window, its panes and the onboarding use of the program.
// main() makes the services and hands them down; tests build the same struct
// on fakes. The services outlive every window.
struct PaneServices {
    UserDefaults *defaults = nullptr;
    NotificationCenter *notifications = nullptr;
    Scheduler *scheduler = nullptr;
    Beep *beep = nullptr;
    // Opens web pages.
    Workspace *workspace = nullptr;
    // Reads and writes the native Dock.
    ShellRunner *shell = nullptr;
    LoginItemService *loginItems = nullptr;
    ApplicationIcon *applicationIcon = nullptr;
    // The main window's popover, which draws every dropdown of its pages and sidebar.
    PopoverState *popover = nullptr;
    // The components sheet's, which draws the lists of the clock, badge and trash pages.
    PopoverState *componentPopover = nullptr;
    // The web service's form requests (feedback, the update check, the
    // newsletter). It outlives every window, so that an answer that comes
    // after its window has closed is still printed.
    APIManager *api = nullptr;
    // Where the onboarding's backdrop puts its frames on screen; null: through Qt's repaints.
    WindowPictures *windowPictures = nullptr;
    // Whether this system can host the custom dock.
    bool customDockSupported = true;
};

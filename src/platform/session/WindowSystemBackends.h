#pragma once

#include <memory>

class BlurBehind;
class FloatingWindow;
class ModifierKeys;
class PointerDevice;
class WindowPictures;
class WindowList;
class Workspace;

// The window system's services of one session: other applications and their
// windows, the pointer and keys as the desktop sees them, and what the window
// system does for the dock's windows. Chosen once, where the program is put
// together, and handed to what uses them.
struct WindowSystemBackends {
    WindowSystemBackends();
    WindowSystemBackends(WindowSystemBackends &&) noexcept;
    WindowSystemBackends &operator=(WindowSystemBackends &&) noexcept;
    ~WindowSystemBackends();

    // X11's (EWMH, XInput 2) where Qt runs on xcb and the program's own X
    // connection opens; elsewhere none, and applications are only started
    // from their desktop entries.
    static WindowSystemBackends forSession();
    static WindowSystemBackends none();

    std::unique_ptr<Workspace> workspace;
    std::unique_ptr<WindowList> windowList;
    std::unique_ptr<PointerDevice> pointer;
    std::unique_ptr<ModifierKeys> modifierKeys;
    std::unique_ptr<FloatingWindow> floatingWindow;
    std::unique_ptr<BlurBehind> blurBehind;
    // Null: every frame goes through Qt's repaints.
    std::unique_ptr<WindowPictures> windowPictures;
    // Whether the dock hears the pointer at its edge through a strip window
    // of its own: Xwayland, the X server of a Wayland session, hears the
    // pointer only while it is over an X11 window.
    bool revealStrips = false;
};

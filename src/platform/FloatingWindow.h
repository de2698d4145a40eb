#pragma once

class QWidget;

// Windows that float above all others, like the dock: never focused, never in
// a taskbar or pager, on every desktop.
namespace FloatingWindow {

// Sets the window flags; call before the window is first shown.
void prepare(QWidget *window);
// Asks the window manager to keep the window on every desktop and out of
// taskbars and pagers; call once the window is shown.
void placeOnEveryDesktop(QWidget *window);
// Whether a compositing manager draws translucent windows; without one a
// translucent window is drawn on black and needs a shape mask.
bool compositing();

} // namespace FloatingWindow

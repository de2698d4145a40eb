#pragma once

// How the program talks to the window system, settled before the application
// object opens its connection.
namespace WindowSystem {

// The dock repaints small areas many times a second (hover effects, the
// analogue clock's second hand). Handed over in shared memory, each repaint
// ends with a round trip to the X server before the next may start; sent on
// the connection it needs none. A value the user set for Qt is kept.
void prepare();

} // namespace WindowSystem

// The top-level window a click at a point of the screen would reach.
#pragma once

#include <windows.h>

// The platform's own hit test (hidden windows, disabled controls and
// click-through layered windows passed over), then that window's root: a
// control gives its top-level window, an owned pop-up is its own. Null off
// every screen. Sends no message to another program's window.
HWND TopWindowAt(POINT screen);

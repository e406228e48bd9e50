// The top-level window a click at a point of the screen would reach, and
// where the pointer is: both in physical pixels, as the hooks give a click's
// point and the list gives a window's place.
#pragma once

#include <windows.h>

// The platform's own hit test (hidden windows, disabled controls and
// click-through layered windows passed over), then that window's root: a
// control gives its top-level window, an owned pop-up is its own. Null off
// every screen. Sends no message to another program's window.
HWND TopWindowAt(POINT screen);

// The pointer's place; false when there is none (a desktop without one).
bool PointerAt(POINT& screen);

// The control a click at a point of the screen would reach inside a window.
#pragma once

#include <windows.h>

// The deepest visible control of the window at the screen point (in
// physical pixels), going down through containers; the window itself where
// none lies there, nullptr when the point is outside it. Sends no message.
HWND DeepestControlAt(HWND window, POINT screen);

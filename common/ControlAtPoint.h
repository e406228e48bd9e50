// The control a click at a point of the screen would reach inside a window.
#pragma once

#include <windows.h>

// The deepest visible control of the window at the screen point (in
// physical pixels), going down through containers; the window itself where
// none lies there, nullptr when the point is outside it. A group box is
// passed over, as a click passes through it to the controls it frames or
// to its parent. Sends no message.
HWND DeepestControlAt(HWND window, POINT screen);

// A group box: of the button class, but no button (it takes no click).
bool IsGroupBox(HWND control);

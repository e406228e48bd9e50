// Bringing a window to the front without ever waiting on its program: a
// minimised window is asked to restore itself (posted), then it is made the
// foreground window. Nothing is sent to the window, so a hung program cannot
// hang the caller.
#pragma once

#include <windows.h>

#include "WindowRefusal.h"

// None when the platform took both steps; otherwise why not (the window
// gone, the platform's refusal).
WindowRefusal ActivateWindow(HWND window);

#include "PointedWindow.h"

#include "PhysicalPixels.h"

// Whatever the thread's awareness, so a point means the same pixel here as
// in the list and the hooks.
HWND TopWindowAt(POINT screen) {
    const PhysicalPixels physical;
    if (!MonitorFromPoint(screen, MONITOR_DEFAULTTONULL)) return nullptr;
    const HWND hit = WindowFromPoint(screen);
    return hit ? GetAncestor(hit, GA_ROOT) : nullptr;
}

bool PointerAt(POINT& screen) {
    const PhysicalPixels physical;
    return GetCursorPos(&screen) != FALSE;
}

#include "PointedWindow.h"

HWND TopWindowAt(POINT screen) {
    if (!MonitorFromPoint(screen, MONITOR_DEFAULTTONULL)) return nullptr;
    const HWND hit = WindowFromPoint(screen);
    return hit ? GetAncestor(hit, GA_ROOT) : nullptr;
}

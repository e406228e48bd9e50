#include "ControlAtPoint.h"

#include "PhysicalPixels.h"

HWND DeepestControlAt(HWND window, POINT screen) {
    PhysicalPixels physical;
    RECT frame;
    if (!GetWindowRect(window, &frame) || !PtInRect(&frame, screen)) return nullptr;
    HWND at = window;
    for (;;) {
        POINT client = screen;
        if (!ScreenToClient(at, &client)) return at;
        // Its direct child there, if any; one drawn transparent lets the
        // click through to what lies under it.
        const HWND child = ChildWindowFromPointEx(at, client, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
        if (!child || child == at) return at;
        at = child;
    }
}

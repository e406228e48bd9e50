#include "ControlAtPoint.h"

#include <cwctype>

#include "PhysicalPixels.h"

namespace {

// Children are cut to their parent's client area: outside it a click
// reaches the parent's frame.
bool InClientArea(HWND window, POINT screen) {
    POINT client = screen;
    RECT area;
    return ScreenToClient(window, &client) && GetClientRect(window, &area) && PtInRect(&area, client);
}

// The first child in the z-order (the one drawn on top) that a click at
// the point would reach: shown, not drawn transparent, not a group box.
HWND ChildAt(HWND parent, POINT screen) {
    if (!InClientArea(parent, screen)) return nullptr;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!(GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE)) continue;
        if (GetWindowLongW(child, GWL_EXSTYLE) & WS_EX_TRANSPARENT) continue;
        RECT r;
        if (!GetWindowRect(child, &r) || !PtInRect(&r, screen)) continue;
        if (IsGroupBox(child)) continue;
        return child;
    }
    return nullptr;
}

}  // namespace

bool IsGroupBox(HWND control) {
    wchar_t name[8] = {};
    if (GetClassNameW(control, name, 8) != 6) return false;
    for (int i = 0; i < 6; ++i)
        if (std::towlower(name[i]) != L"button"[i]) return false;
    return (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

HWND DeepestControlAt(HWND window, POINT screen) {
    PhysicalPixels physical;
    RECT frame;
    if (!GetWindowRect(window, &frame) || !PtInRect(&frame, screen)) return nullptr;
    HWND at = window;
    while (const HWND child = ChildAt(at, screen)) at = child;
    return at;
}

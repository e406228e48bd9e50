// A control's own answers over the platform's window procedure: its
// accessible name and its context menu. Apart from Control.cpp, since the
// menu and the form it hands errors to are built on controls.
#include <exception>

#include "AccessibleName.h"
#include "Control.h"
#include "Form.h"
#include "PopupMenu.h"

namespace vcl {

// The platform's window procedure with two more answers: the control's own
// accessible name, and its own context menu.
LRESULT CALLBACK TControl::ControlWindowProc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
    auto* control = reinterpret_cast<TControl*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message == WM_GETOBJECT && static_cast<LONG>(lp) == OBJID_CLIENT && control &&
        !control->AccessibleName.empty()) {
        if (const LRESULT object = AccessibleObjectNamed(window, control->AccessibleName, wp)) return object;
    }
    if (message == WM_CONTEXTMENU && control && control->PopupMenu) {
        // No exception may unwind through user32.
        try {
            control->ShowPopupMenu(lp);
        } catch (...) {
            TForm::HandleException(std::current_exception());
        }
        return 0;
    }
    return CallWindowProcA(control ? control->platformProc_ : DefWindowProcA, window, message, wp, lp);
}

void TControl::ShowPopupMenu(LPARAM lp) {
    POINT at = {static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
    // From the keyboard (Shift+F10, the menu key) the point is -1, -1.
    if (at.x == -1 && at.y == -1) at = KeyboardPopupPoint();
    PopupMenu->Popup(*this, at);
}

POINT TControl::KeyboardPopupPoint() const {
    RECT r = {};
    GetClientRect(handle_, &r);
    POINT middle = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ClientToScreen(handle_, &middle);
    return middle;
}

}  // namespace vcl

/*
 * Makes a control's child window from its layout values and keeps it placed as the parent resizes.
 * MakeWindow links the window back to the object and installs ControlWindowProc only for an
 * accessible name or popup menu. The place right after creation becomes designed_, from which
 * ParentResized and SmallestParentClient measure.
 */
#include "Control.h"

#include <utility>
#include <vector>

#include "PropertyValue.h"
#include "Win32Error.h"

namespace vcl {

TControl::~TControl() { DestroyHandle(); }

void TControl::DestroyHandle() {
    // handle_ is cleared first, so a second call does nothing.
    if (handle_) DestroyWindow(std::exchange(handle_, nullptr));
}

// Subclasses try their own names first and fall back here; an unknown name throws with the class
// name.
void TControl::SetProperty(const FormProperty& p) {
    if (SameText(p.name, "Left")) Left = AsInteger(p);
    else if (SameText(p.name, "Top")) Top = AsInteger(p);
    else if (SameText(p.name, "Width")) Width = AsInteger(p);
    else if (SameText(p.name, "Height")) Height = AsInteger(p);
    else if (SameText(p.name, "TabOrder")) TabOrder = AsInteger(p);
    else if (SameText(p.name, "Anchors")) Anchors = AsAnchors(p);
    else if (SameText(p.name, "AccessibleName")) AccessibleName = AsString(p);
    else ThrowUnknownProperty(p, className_);
}

void TControl::SetEvent(const FormProperty& p, TNotifyEvent) { ThrowUnknownProperty(p, className_); }

void TControl::CreateHandle(HWND parent, int id, const TScale& scale, HFONT font) {
    parent_ = parent;
    id_ = id;
    font_ = font;
    // Example: Left 10 laid out at 96 on a 144-DPI screen becomes MulDiv(10,144,96)=15.
    const int left = scale(Left), top = scale(Top);
    MakeWindow(InitialText(), RECT{left, top, left + scale(Width), top + scale(Height)}, WS_VISIBLE);
    // As made: a label has fitted itself to its text by now.
    designed_ = PlaceInParent();
}

void TControl::ParentResized(SIZE designedClient, SIZE client) {
    if (!handle_) return;
    const RECT to = AnchoredPlace(Anchors, designed_, designedClient, client);
    const RECT now = PlaceInParent();
    // An unchanged place costs no SetWindowPos.
    if (EqualRect(&now, &to)) return;
    SetWindowPos(handle_, nullptr, to.left, to.top, to.right - to.left, to.bottom - to.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT TControl::PlaceInParent() const {
    RECT r;
    GetWindowRect(handle_, &r);
    MapWindowPoints(nullptr, parent_, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

SIZE TControl::SmallestParentClient(SIZE designedClient, int minStretch) const {
    return SmallestClient(Anchors, designed_, designedClient, minStretch);
}

void TControl::MakeWindow(const std::string& text, RECT r, DWORD visible) {
    HWND window = CreateWindowExA(ExStyle(), WindowClass(), text.c_str(), Style() | WS_CHILD | visible | WS_CLIPSIBLINGS,
                                  r.left, r.top, r.right - r.left, r.bottom - r.top, parent_,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_)),
                                  GetModuleHandleA(nullptr), nullptr);
    if (!window) ThrowLastError("CreateWindowExA(" + Name + ": " + className_ + ")");
    // ControlWindowProc finds the object through this user data.
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // platformProc_ keeps the window's previous procedure, to which ControlWindowProc passes every
    // other message.
    if (!AccessibleName.empty() || PopupMenu)
        platformProc_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ControlWindowProc)));
    if (font_) SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    // Set only once set up, so HandleCreated sees the finished window.
    handle_ = window;
    HandleCreated();
}

void TControl::RecreateHandle() {
    if (!handle_) return;
    const int length = GetWindowTextLengthA(handle_);
    std::vector<char> text(static_cast<std::size_t>(length) + 1);
    GetWindowTextA(handle_, text.data(), length + 1);
    const RECT r = PlaceInParent();
    // The window above this one; the new window goes back after it, keeping z-order and thus Tab
    // order.
    HWND before = GetWindow(handle_, GW_HWNDPREV);
    const bool hadFocus = GetFocus() == handle_;
    const bool visible = (GetWindowLongPtrA(handle_, GWL_STYLE) & WS_VISIBLE) != 0;

    // On failure the old window is restored, so the control still owns a live one.
    HWND old = std::exchange(handle_, nullptr);
    try {
        // Made and set up unseen, then shown once: every step on a visible
        // window costs Wine a redraw, about 5 ms each.
        MakeWindow(std::string(text.data()), r, 0);
    } catch (...) {
        handle_ = old;
        throw;
    }
    SetWindowPos(handle_, before ? before : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (visible) ShowWindow(handle_, SW_SHOWNA);
    DestroyWindow(old);
    // Focus is given back once the old focused window is gone.
    if (hadFocus) SetFocus(handle_);
}

}  // namespace vcl

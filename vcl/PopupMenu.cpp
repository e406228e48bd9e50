/*
 * Keeps a list of menu items and builds a fresh Win32 popup menu from it on each Popup, after
 * OnPopup has had its chance to adjust the items. TrackPopupMenu with TPM_RETURNCMD returns the
 * pick directly, and that command maps back to an item index. MenuHandle destroys the built menu
 * on every exit, including a throw while items are appended.
 */
#include "PopupMenu.h"

#include "Control.h"
#include "Win32Error.h"

namespace vcl {

namespace {

struct MenuHandle {
    // A failed CreatePopupMenu leaves menu null; Popup checks for that.
    HMENU menu = CreatePopupMenu();
    ~MenuHandle() {
        if (menu) DestroyMenu(menu);
    }
};

}  // namespace

// Items are held through unique_ptr, so the returned reference stays valid as more are added.
TMenuItem& TPopupMenu::Add(const std::string& caption, TNotifyEvent onClick) {
    auto item = std::make_unique<TMenuItem>();
    item->Caption = caption;
    item->OnClick = std::move(onClick);
    items_.push_back(std::move(item));
    return *items_.back();
}

void TPopupMenu::DoPopup() {
    if (OnPopup) OnPopup(this);
}

void TPopupMenu::Popup(TControl& control, POINT screen) {
    // Point and control are recorded before DoPopup so OnPopup handlers can read them.
    popupPoint_ = screen;
    popupComponent_ = &control;
    DoPopup();
    MenuHandle shown;
    if (!shown.menu) ThrowLastError("CreatePopupMenu");
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const TMenuItem& item = *items_[i];
        const bool separator = item.Caption == "-";
        const UINT flags = separator ? MF_SEPARATOR : MF_STRING | (item.Enabled ? MF_ENABLED : MF_GRAYED);
        // Command 0 is "nothing picked": the items are numbered from 1.
        if (!AppendMenuA(shown.menu, flags, i + 1, separator ? nullptr : item.Caption.c_str()))
            ThrowLastError("AppendMenuA");
    }
    // TPM_NONOTIFY sends no WM_COMMAND to the control; the pick comes back only as the return
    // value.
    const UINT picked = static_cast<UINT>(TrackPopupMenu(
        shown.menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, screen.x, screen.y,
        0, control.Handle(), nullptr));
    // Zero means the menu was left without a pick.
    if (picked == 0 || picked > items_.size()) return;
    TMenuItem& item = *items_[picked - 1];
    if (item.Enabled && item.OnClick) item.OnClick(&item);
}

}  // namespace vcl

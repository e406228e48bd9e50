#include "EditPopupMenu.h"

#include "Clipboard.h"
#include "Control.h"

namespace vcl {

namespace {

enum Item { kUndo, kCut, kCopy, kPaste, kDelete, kSeparator, kSelectAll };

// Each item sends the text box the message that carries out its command
// (none: a separator). One handler for all costs less code than one each.
const struct {
    const char* caption;
    UINT message;
    LPARAM lp;
} kItems[] = {
    {"&Undo", EM_UNDO, 0},
    {"Cu&t", WM_CUT, 0},
    {"&Copy", WM_COPY, 0},
    {"&Paste", WM_PASTE, 0},
    {"&Delete", WM_CLEAR, 0},
    {"-", 0, 0},
    {"Select &All", EM_SETSEL, -1},
};

}  // namespace

TEditPopupMenu::TEditPopupMenu() {
    for (const auto& item : kItems) {
        if (!item.message) AddSeparator();
        else Add(item.caption, [this, &item](TObject*) { Send(item.message, 0, item.lp); });
    }
}

void TEditPopupMenu::Send(UINT message, WPARAM wp, LPARAM lp) const {
    if (PopupComponent() && PopupComponent()->Handle()) SendMessageW(PopupComponent()->Handle(), message, wp, lp);
}

void TEditPopupMenu::DoPopup() {
    HWND edit = PopupComponent() ? PopupComponent()->Handle() : nullptr;
    // As the platform's menu: the box takes the focus, and each command is
    // offered where the box would carry it out.
    if (edit && GetFocus() != edit) SetFocus(edit);
    DWORD start = 0, end = 0;
    if (edit) SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const LONG style = edit ? GetWindowLongW(edit, GWL_STYLE) : 0;
    const bool writable = edit && !(style & ES_READONLY), readable = edit && !(style & ES_PASSWORD);
    const bool selection = end != start;
    const auto length = static_cast<DWORD>(edit ? GetWindowTextLengthW(edit) : 0);
    Items(kUndo).Enabled = writable && SendMessageW(edit, EM_CANUNDO, 0, 0);
    Items(kCut).Enabled = writable && readable && selection;
    Items(kCopy).Enabled = readable && selection;
    Items(kPaste).Enabled = writable && ClipboardHasText();
    Items(kDelete).Enabled = writable && selection;
    Items(kSelectAll).Enabled = edit && (start != 0 || end != length);
    TPopupMenu::DoPopup();
}

}  // namespace vcl

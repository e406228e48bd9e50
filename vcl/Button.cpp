#include "Button.h"

#include "PropertyValue.h"

namespace vcl {

void TButton::SetProperty(const FormProperty& p) {
    if (SameText(p.name, "Caption")) Caption = AsString(p);
    else if (SameText(p.name, "ShortCut")) {
        // Plain keys only: a key with Ctrl, Shift or Alt has more bits.
        const int key = AsInteger(p);
        if (key < 1 || key > 0xFE) throw EFormError(p.line, "ShortCut " + std::to_string(key) + " is no plain key");
        ShortCut = static_cast<WORD>(key);
    }
    else TControl::SetProperty(p);
}

void TButton::SetEvent(const FormProperty& p, TNotifyEvent handler) {
    if (SameText(p.name, "OnClick")) OnClick = std::move(handler);
    else TControl::SetEvent(p, std::move(handler));
}

void TButton::Command(WORD code) {
    if (code == BN_CLICKED && OnClick) OnClick(this);
}

}  // namespace vcl

#include "Button.h"

#include "PropertyValue.h"

namespace vcl {

void TButton::SetProperty(const FormProperty& p) {
    if (SameText(p.name, "Caption")) Caption = AsString(p);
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

#include "CheckBox.h"

#include "PropertyValue.h"

namespace vcl {

bool TCheckBox::Checked() const {
    return Handle() ? SendMessageA(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED : initiallyChecked_;
}

void TCheckBox::SetChecked(bool checked) {
    initiallyChecked_ = checked;
    if (Handle()) SendMessageA(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TCheckBox::SetProperty(const FormProperty& p) {
    if (SameText(p.name, "Caption")) Caption = AsString(p);
    else if (SameText(p.name, "Checked")) initiallyChecked_ = AsBoolean(p);
    else TControl::SetProperty(p);
}

void TCheckBox::HandleCreated() { SetChecked(initiallyChecked_); }

}  // namespace vcl

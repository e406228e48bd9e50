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

// The box and its gap to the caption grow with the screen's DPI, the box
// from 13 pixels at 96.
bool TCheckBox::CaptionFits() const {
    HDC dc = GetDC(Handle());
    if (!dc) return true;
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(Handle(), WM_GETFONT, 0, 0)));
    SIZE text = {0, 0}, digit = {0, 0};
    GetTextExtentPoint32A(dc, Caption.c_str(), static_cast<int>(Caption.size()), &text);
    GetTextExtentPoint32A(dc, "0", 1, &digit);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
    SelectObject(dc, old);
    ReleaseDC(Handle(), dc);
    RECT client;
    GetClientRect(Handle(), &client);
    return MulDiv(12, dpi, 96) + 1 + digit.cx / 2 + text.cx <= client.right;
}

void TCheckBox::HandleCreated() {
    SetChecked(initiallyChecked_);
    // A caption cut by the control's edge reads as garbage: one that does not
    // fit beside the box is not drawn at all (an image label without an
    // image), and stays the window text.
    if (!Caption.empty() && !CaptionFits())
        SetWindowLongPtrA(Handle(), GWL_STYLE, GetWindowLongPtrA(Handle(), GWL_STYLE) | BS_BITMAP);
}

}  // namespace vcl

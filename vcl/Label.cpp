/*
 * Applies a label's layout properties, turns its alignment into a STATIC window style, and after
 * creation resizes the window to fit its caption.
 */
#include "Label.h"

#include "PropertyValue.h"

namespace vcl {

void TLabel::SetProperty(const FormProperty& p) {
    if (SameText(p.name, "Caption")) Caption = AsString(p);
    else if (SameText(p.name, "Alignment"))
        Alignment = static_cast<TAlignment>(
            AsEnum(p, {{"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}}));
    else if (SameText(p.name, "AutoSize")) AutoSize = AsBoolean(p);
    else TControl::SetProperty(p);
}

// taLeftJustify and any value outside the enum both give SS_LEFT.
DWORD TLabel::Style() const {
    switch (Alignment) {
    case taCenter: return SS_CENTER;
    case taRightJustify: return SS_RIGHT;
    default: return SS_LEFT;
    }
}


// Measures the caption in the font the window reports, selected into its own DC; DT_CALCRECT fills
// r without drawing, and since r starts at 0,0 its right and bottom are the width and height. An
// empty caption is measured as one space so the label keeps a line's height.
void TLabel::HandleCreated() {
    if (!AutoSize) return;
    HDC dc = GetDC(Handle());
    if (!dc) return;
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(Handle(), WM_GETFONT, 0, 0)));
    RECT r = {0, 0, 0, 0};
    const std::string text = Caption.empty() ? std::string(" ") : Caption;
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_EXPANDTABS | DT_SINGLELINE);
    // The previous font goes back into the DC before the DC is released.
    SelectObject(dc, old);
    ReleaseDC(Handle(), dc);
    SetWindowPos(Handle(), nullptr, 0, 0, r.right, r.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace vcl

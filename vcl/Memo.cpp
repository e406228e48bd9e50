#include "Memo.h"

#include <stdexcept>

#include "PropertyValue.h"

namespace vcl {

namespace {
bool Horizontal(TScrollStyle s) { return s == ssHorizontal || s == ssBoth; }
bool Vertical(TScrollStyle s) { return s == ssVertical || s == ssBoth; }
}  // namespace

void TMemoLines::AddStrings(const TStringList& list) {
    std::string text = memo_.Text();
    if (text.empty()) {
        memo_.SetText(list.Text());
        return;
    }
    if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) text += "\r\n";
    text += list.Text();
    memo_.SetText(text);
}

void TMemoLines::Clear() { memo_.Clear(); }

std::string TMemo::Text() const {
    if (!Handle()) return InitialText();
    const LRESULT length = SendMessageA(Handle(), WM_GETTEXTLENGTH, 0, 0);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const LRESULT got = SendMessageA(Handle(), WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<std::size_t>(got));
    return text;
}

void TMemo::SetText(const std::string& text) {
    if (Handle()) {
        // An edit out of memory keeps its old text: that is no report.
        if (SendMessageA(Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())) != TRUE)
            throw std::runtime_error("The text box cannot hold " + std::to_string(text.size()) + " characters.");
    } else {
        initialText_ = text;
    }
}

void TMemo::SetScrollBars(TScrollStyle style) {
    if (style == scrollBars_) return;
    scrollBars_ = style;
    RecreateHandle();
}

void TMemo::SetProperty(const FormProperty& p) {
    if (SameText(p.name, "Lines.Strings")) {
        initialText_.clear();
        for (const std::string& line : AsStringList(p)) initialText_ += line + "\r\n";
    }
    else if (SameText(p.name, "WordWrap")) WordWrap = AsBoolean(p);
    else if (SameText(p.name, "ScrollBars"))
        scrollBars_ = static_cast<TScrollStyle>(AsEnum(
            p, {{"ssNone", ssNone}, {"ssHorizontal", ssHorizontal}, {"ssVertical", ssVertical}, {"ssBoth", ssBoth}}));
    else TControl::SetProperty(p);
}

DWORD TMemo::Style() const {
    DWORD style = ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_TABSTOP;
    if (!WordWrap) style |= ES_AUTOHSCROLL;
    if (Vertical(scrollBars_)) style |= WS_VSCROLL;
    // Created with WS_HSCROLL an edit scrolls sideways and stops wrapping.
    if (Horizontal(scrollBars_) && !WordWrap) style |= WS_HSCROLL;
    return style;
}

std::string TMemo::InitialText() const { return initialText_; }

void TMemo::HandleCreated() {
    SendMessageA(Handle(), EM_SETLIMITTEXT, 0, 0);
    if (Horizontal(scrollBars_) && WordWrap) {
        // Shown, as asked, while the text keeps wrapping.
        SetWindowLongPtrA(Handle(), GWL_STYLE, GetWindowLongPtrA(Handle(), GWL_STYLE) | WS_HSCROLL);
        SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
}

}  // namespace vcl

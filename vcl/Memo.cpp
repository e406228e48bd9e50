/*
 * Keeps a memo's text in one of three places: initialText_ before the window exists, pending_
 * during an update once set, otherwise the EDIT window itself. ShowText widens the ANSI text
 * through the ANSI code page, replaces only the runs PlanInPlaceUpdate finds with the window
 * hidden, then resets caret, undo and modified state, and falls back to WM_SETTEXT when the runs
 * do not apply or fall short. Offsets in Text() are bytes, so PlaceAt and Select convert between
 * bytes and the edit's own positions, depending on CountsBytes.
 */
#include "Memo.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "PropertyValue.h"
#include "TextChanges.h"

namespace vcl {

namespace {
bool Horizontal(TScrollStyle s) { return s == ssHorizontal || s == ssBoth; }
bool Vertical(TScrollStyle s) { return s == ssVertical || s == ssBoth; }

// As the window stores an ANSI text it is given.
TMemo::WideText Widened(const std::string& text) {
    // The first call only measures; a failed measure gives 0 and so an empty result.
    TMemo::WideText wide;
    if (text.empty()) return wide;
    const int length = static_cast<int>(text.size());
    wide.resize(static_cast<std::size_t>(MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0)));
    if (!wide.empty()) MultiByteToWideChar(CP_ACP, 0, text.data(), length, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

// A non-owning view, valid only while the vector it points into lives.
std::wstring_view View(const TMemo::WideText& text) { return {text.data(), text.size()}; }

// A visible EDIT of Wine's scrolls to the caret and redraws its scroll bars
// after every replacement, 10-15 ms each; without WS_VISIBLE (as
// WM_SETREDRAW FALSE leaves a window in DefWindowProc) it does neither, and
// the focus stays where it is. Drawn once afterwards.
class Undrawn {
public:
    // The style is saved once; WS_VISIBLE is cleared only when it was set.
    explicit Undrawn(HWND window) : window_(window), style_(GetWindowLongPtrA(window, GWL_STYLE)) {
        if (style_ & WS_VISIBLE) SetWindowLongPtrA(window_, GWL_STYLE, style_ & ~LONG_PTR{WS_VISIBLE});
    }
    ~Undrawn() {
        // Only a window that was visible gets the flag back, OR-ed into its current style so other
        // style changes survive, followed by a full redraw including the frame.
        if (!(style_ & WS_VISIBLE)) return;
        SetWindowLongPtrA(window_, GWL_STYLE, GetWindowLongPtrA(window_, GWL_STYLE) | WS_VISIBLE);
        RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
    // A copy would restore visibility and redraw twice.
    Undrawn(const Undrawn&) = delete;
    Undrawn& operator=(const Undrawn&) = delete;

private:
    HWND window_;
    LONG_PTR style_;
};
}  // namespace

// Builds the joined text through Text and SetText, so it also works during an update and before
// the window exists. A memo text not ending in CRLF gets one first: "a" plus a list giving "b\r\n"
// becomes "a\r\nb\r\n". An empty memo takes the list's text as it is.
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

// The pending text counts only once SetText has run during the update; before that the current
// text is read as usual.
std::string TMemo::Text() const {
    if (updating_ && pending_) return *pending_;
    if (!Handle()) return InitialText();
    return AnsiWindowText();
}

std::string TMemo::AnsiWindowText() const {
    const LRESULT length = SendMessageA(Handle(), WM_GETTEXTLENGTH, 0, 0);
    // One extra character leaves room for the terminator WM_GETTEXT writes; the string is cut to
    // what was actually copied.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    const LRESULT got = SendMessageA(Handle(), WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]));
    text.resize(static_cast<std::size_t>(got));
    return text;
}

// Routed the same three ways as Text, so a SetText during an update leaves the window untouched.
void TMemo::SetText(const std::string& text) {
    if (updating_) pending_ = text;
    else if (Handle()) ShowText(text);
    else initialText_ = text;
}

TMemo::WideText TMemo::WindowText() const {
    const LRESULT length = SendMessageW(Handle(), WM_GETTEXTLENGTH, 0, 0);
    WideText text(static_cast<std::size_t>(length) + 1);
    const LRESULT got = SendMessageW(Handle(), WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(got));
    return text;
}

void TMemo::ShowText(const std::string& text) {
    HWND window = Handle();
    try {
        const WideText after = Widened(text);
        // An empty optional means no in-place plan, going straight to WM_SETTEXT. Run offsets are
        // in the window's wide characters (old) and in after (new).
        if (const auto runs = PlanInPlaceUpdate(View(WindowText()), View(after))) {
            Undrawn undrawn(window);
            // From the end, so the places of the runs before stay as they were.
            for (auto run = runs->rbegin(); run != runs->rend(); ++run) {
                WideText lines(after.begin() + static_cast<std::ptrdiff_t>(run->newBegin),
                               after.begin() + static_cast<std::ptrdiff_t>(run->newEnd));
                // EM_REPLACESEL reads a null-terminated string, and FALSE keeps the replacement
                // out of the undo buffer.
                lines.push_back(L'\0');
                SendMessageW(window, EM_SETSEL, run->oldBegin, static_cast<LPARAM>(run->oldEnd));
                SendMessageW(window, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(lines.data()));
            }
            // Where WM_SETTEXT leaves caret, view, undo and modified flag.
            SendMessageW(window, EM_SETSEL, 0, 0);
            SendMessageW(window, EM_SCROLLCARET, 0, 0);
            SendMessageW(window, EM_EMPTYUNDOBUFFER, 0, 0);
            SendMessageW(window, EM_SETMODIFY, FALSE, 0);
            // An edit short of memory drops what it cannot take, silently.
            if (runs->empty() || WindowText() == after) return;
        }
        // An edit out of memory keeps its old text: that is no report.
        if (SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())) != TRUE)
            throw std::runtime_error("The text box cannot hold " + std::to_string(text.size()) + " characters.");
    } catch (...) {
        // Emptying the window on any failure keeps it from showing a mix of old and new text.
        SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
        throw;
    }
}

void TMemo::EndUpdate() {
    // Updates nest: only the outermost EndUpdate applies a pending text, and a call with no update
    // open is ignored.
    if (updating_ == 0 || --updating_ > 0 || !pending_) return;
    const std::string text = std::move(*pending_);
    // pending_ is cleared before SetText so, with updating_ at 0, SetText reaches the window or
    // initialText_, and a throw there leaves no stale pending text.
    pending_.reset();
    SetText(text);
}

// Closes every nesting level at once. It uses a plain WM_SETTEXT rather than ShowText's diff, and
// empties the window when that text is refused.
void TMemo::AbandonUpdate() noexcept {
    updating_ = 0;
    if (!pending_) return;
    std::string text = std::move(*pending_);
    pending_.reset();
    if (!Handle()) {
        initialText_.swap(text);
    } else if (SendMessageA(Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str())) != TRUE) {
        SendMessageA(Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    }
}

// Without a window there is nothing the user could have changed.
bool TMemo::Modified() const { return Handle() && SendMessageW(Handle(), EM_GETMODIFY, 0, 0); }

std::size_t TMemo::PlaceAt(POINT screen) const {
    HWND window = Handle();
    RECT client = {};
    if (!window || !ScreenToClient(window, &screen) || !GetClientRect(window, &client) || !PtInRect(&client, screen))
        return kNoPlace;
    // EM_CHARFROMPOS packs the character index into the low word and the line into the high word,
    // each 16 bits.
    const LRESULT found = SendMessageW(window, EM_CHARFROMPOS, 0, MAKELPARAM(screen.x, screen.y));
    if (found == -1) return kNoPlace;
    // Both halves are cut to 16 bits. The visual line shown at the point is
    // at or after the first one shown; the character is at or after that
    // line's start.
    const LRESULT first = SendMessageW(window, EM_GETFIRSTVISIBLELINE, 0, 0);
    const LRESULT visualLine = first + static_cast<WORD>(HIWORD(found) - first);
    const LRESULT start = SendMessageW(window, EM_LINEINDEX, static_cast<WPARAM>(visualLine), 0);
    if (start < 0) return kNoPlace;
    const auto index = static_cast<std::size_t>(start + static_cast<WORD>(LOWORD(found) - start));
    // When the edit counts bytes the index already is a byte offset, clamped to the text's length;
    // otherwise the ANSI bytes of the first index wide characters are counted.
    if (CountsBytes()) return std::min(index, AnsiWindowText().size());
    const WideText text = WindowText();
    return static_cast<std::size_t>(WideCharToMultiByte(CP_ACP, 0, text.data(),
                                                        static_cast<int>(std::min(index, text.size())), nullptr, 0,
                                                        nullptr, nullptr));
}

void TMemo::Select(std::size_t start, std::size_t end) {
    HWND window = Handle();
    if (!window) return;
    // Byte offsets become characters by counting the wide characters the first that many ANSI
    // bytes make, clamped to the text's length.
    if (!CountsBytes()) {
        const std::string text = AnsiWindowText();
        const auto characters = [&](std::size_t bytes) {
            return static_cast<std::size_t>(
                MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(std::min(bytes, text.size())), nullptr, 0));
        };
        start = characters(start);
        end = characters(end);
    }
    SendMessageW(window, EM_SETSEL, start, static_cast<LPARAM>(end));
    SendMessageW(window, EM_SCROLLCARET, 0, 0);
}

// Its end in its own count tells.
bool TMemo::CountsBytes() const {
    // The last line's start plus its length is the text's end in the edit's own units; equal to
    // the ANSI byte length means the edit counts bytes. Text of single-byte characters gives true
    // either way, where bytes and characters agree.
    HWND window = Handle();
    const LRESULT lastStart =
        SendMessageW(window, EM_LINEINDEX, static_cast<WPARAM>(SendMessageW(window, EM_GETLINECOUNT, 0, 0) - 1), 0);
    const LRESULT end = lastStart + SendMessageW(window, EM_LINELENGTH, static_cast<WPARAM>(lastStart), 0);
    return static_cast<std::size_t>(end) == AnsiWindowText().size();
}

POINT TMemo::KeyboardPopupPoint() const {
    HWND window = Handle();
    // Scrolling first keeps the returned point on screen.
    SendMessageW(window, EM_SCROLLCARET, 0, 0);
    POINT caret = {};
    // The caret position is used only while the memo has the focus; otherwise the point comes from
    // the selection's start.
    if (GetFocus() != window || !GetCaretPos(&caret)) {
        DWORD start = 0;
        SendMessageW(window, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
        const LRESULT at = SendMessageW(window, EM_POSFROMCHAR, start, 0);
        if (at == -1) return TControl::KeyboardPopupPoint();
        // Signed casts keep coordinates left of or above the client area negative.
        caret = {static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    }
    ClientToScreen(window, &caret);
    return caret;
}

// Setting the same style does nothing, avoiding a needless re-creation.
void TMemo::SetScrollBars(TScrollStyle style) {
    if (style == scrollBars_) return;
    scrollBars_ = style;
    RecreateHandle();
}

void TMemo::SetProperty(const FormProperty& p) {
    // Each layout line gets a CRLF, so the text ends with one, and it replaces any earlier value.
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
    // ES_AUTOHSCROLL stops a multi-line edit from wrapping, so it is used only without WordWrap.
    if (!WordWrap) style |= ES_AUTOHSCROLL;
    if (Vertical(scrollBars_)) style |= WS_VSCROLL;
    // Created with WS_HSCROLL an edit scrolls sideways and stops wrapping.
    if (Horizontal(scrollBars_) && !WordWrap) style |= WS_HSCROLL;
    return style;
}

std::string TMemo::InitialText() const { return initialText_; }

void TMemo::HandleCreated() {
    // A limit of 0 sets the edit's maximum.
    SendMessageA(Handle(), EM_SETLIMITTEXT, 0, 0);
    if (Horizontal(scrollBars_) && WordWrap) {
        // Shown, as asked, while the text keeps wrapping.
        SetWindowLongPtrA(Handle(), GWL_STYLE, GetWindowLongPtrA(Handle(), GWL_STYLE) | WS_HSCROLL);
        // SWP_FRAMECHANGED makes the window recompute its frame, so the added scroll bar appears.
        SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
}

}  // namespace vcl

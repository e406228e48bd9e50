#include "Selection.h"

#include "TextCodes.h"

namespace qvlist {

namespace {

// Letter case as the user's locale maps it; nothing else is folded, so TEXT
// stays literal.
std::wstring Folded(const std::wstring& text) {
    if (text.empty()) return text;
    const DWORD flags = LCMAP_LOWERCASE | LCMAP_LINGUISTIC_CASING;
    const int size = static_cast<int>(text.size());
    const int need = LCMapStringW(LOCALE_USER_DEFAULT, flags, text.data(), size, nullptr, 0);
    std::wstring folded(static_cast<std::size_t>(need > 0 ? need : 0), L'\0');
    if (need <= 0 || LCMapStringW(LOCALE_USER_DEFAULT, flags, text.data(), size, &folded[0], need) != need)
        return text;
    return folded;
}

// Read facts as the output shows them, back in UTF-16.
std::wstring Unread(const std::string& bytes, Reading reading) {
    return Widen(bytes, reading == Reading::Wide ? CP_UTF8 : CP_ACP);
}

// Names of classes and programs are no words of a language: under Turkish
// rules "winword" must still be WINWORD.EXE.
bool SameName(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

bool IsAppWindow(const WindowFacts& f) {
    if (f.exStyle & WS_EX_APPWINDOW) return true;
    return !f.owner && (f.exStyle & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE)) == 0;
}

}  // namespace

bool Selection::Given() const {
    return !title.empty() || !className.empty() || !exe.empty() || byProcess || byHandle || visible || apps ||
           foreground || untitled || pointing != Pointing::None;
}

unsigned Selection::Facts() const {
    unsigned facts = kFactTitle;  // untitled windows are left out
    if (!className.empty()) facts |= kFactClass;
    if (!exe.empty()) facts |= kFactImage;
    if (byProcess) facts |= kFactProcess;
    if (visible || apps) facts |= kFactStyle | kFactCloaked;
    if (apps) facts |= kFactExStyle | kFactOwner;
    return facts;
}

bool Picks(const Selection& s, HWND foreground, Reading reading, WindowFactsReader& reader, WindowFacts& f) {
    // Cheapest first: each Complete below is a query or more per window.
    if (s.byHandle && f.handle != s.handle) return false;
    const bool pointed = s.pointing != Selection::Pointing::None;
    if (pointed && f.handle != s.pointed) return false;
    if (s.foreground && f.handle != foreground) return false;
    if (!s.className.empty()) {
        if (!reader.Complete(f, kFactClass, false) || !SameName(Unread(f.className, reading), s.className)) return false;
    }
    if (s.visible || s.apps) {
        if (!reader.Complete(f, kFactStyle, false) || !f.visible) return false;
    }
    if (!reader.Complete(f, kFactTitle, false)) return false;
    if (s.untitled && !f.title.empty()) return false;
    if (f.title.empty() && !s.includeUntitled && !s.untitled && !s.byHandle && !pointed) return false;
    if (!s.title.empty()) {
        const std::wstring title = Folded(Unread(f.title, reading)), wanted = Folded(s.title);
        if (s.exact ? title != wanted : title.find(wanted) == std::wstring::npos) return false;
    }
    if (s.visible || s.apps) {
        if (!reader.Complete(f, kFactCloaked, false) || f.cloaked) return false;
    }
    if (s.byProcess) {
        if (!reader.Complete(f, kFactProcess, false) || f.processId != s.processId) return false;
    }
    if (s.apps) {
        if (!reader.Complete(f, kFactExStyle | kFactOwner, false) || !IsAppWindow(f)) return false;
    }
    if (!s.exe.empty()) {
        if (!reader.Complete(f, kFactImage, false)) return false;
        const std::wstring exe = Unread(f.exe, reading);
        if (!SameName(exe, s.exe) && !SameName(exe, s.exe + L".exe")) return false;
    }
    return true;
}

}  // namespace qvlist

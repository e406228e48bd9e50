#include "select/Selection.h"

#include "select/TextMatching.h"

namespace qvlist {

namespace {

bool IsAppWindow(const WindowFacts& f) {
    if (f.exStyle & WS_EX_APPWINDOW) return true;
    return !f.owner && (f.exStyle & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE)) == 0;
}

// The hidden windows the platform makes for a program's input methods, one
// for every program with windows: never the window a script means.
bool IsInputMethodClass(const std::wstring& className) {
    return SameName(className, L"IME") || SameName(className, L"MSCTFIME UI");
}

}  // namespace

bool Selection::Given() const {
    return !title.empty() || !className.empty() || !exe.empty() || byProcess || byHandle || visible || apps ||
           foreground || untitled || pointing != Pointing::None;
}

unsigned Selection::Facts() const {
    unsigned facts = kFactTitle;  // untitled windows are left out
    if (!className.empty() || (Given() && !byHandle)) facts |= kFactClass;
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
    // Last: only a window picked otherwise has its class read for this.
    if (s.className.empty() && !s.byHandle && s.Given()) {
        if (!reader.Complete(f, kFactClass, false) || IsInputMethodClass(Unread(f.className, reading))) return false;
    }
    return true;
}

}  // namespace qvlist

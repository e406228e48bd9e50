// Which windows a script asks for: /title, /class, /exe, /pid, /handle,
// /visible, /apps, /foreground, /untitled, the window pointed at (/point,
// /pointer, /pick), and whether untitled windows are listed (/empty). Every
// condition given must hold.
#pragma once

#include <windows.h>

#include <string>

#include "WindowFacts.h"

namespace qvlist {

struct Selection {
    std::wstring title;  // contained in the title, or the whole title with exact
    bool exact = false;
    std::wstring className;  // the whole class name
    std::wstring exe;        // the image's file name, ".exe" optional
    bool byProcess = false;
    DWORD processId = 0;
    bool byHandle = false;
    HWND handle = nullptr;
    bool visible = false;     // visible and not cloaked
    bool apps = false;        // what the taskbar and Alt+Tab show
    bool foreground = false;  // the foreground window
    bool untitled = false;    // only windows without a title
    bool includeUntitled = false;  // /empty: untitled windows listed too
    // The top-level window at a point: /point's, the pointer's, or the next
    // click's; pointed is that window (none: nothing there), found before
    // any window is picked.
    enum class Pointing { None, At, Pointer, Click };
    Pointing pointing = Pointing::None;
    POINT point = {};
    HWND pointed = nullptr;

    // Some condition is given: no match at all is worth an exit code.
    bool Given() const;
    // The WindowFact bits the conditions look at.
    unsigned Facts() const;
};

// Whether the selection picks the window, reading only the facts each
// condition needs, cheapest first, and stopping at the first that fails.
// Untitled windows only with includeUntitled or untitled, and the one
// /handle names or the one pointed at. A program's input-method windows
// (class IME, MSCTFIME UI) only when /class or /handle names them, or
// with no condition given at all.
// False too when the window turns out gone; a window picked may be left
// unconfirmed, for the caller's last reading to settle. foreground: the foreground
// window at this moment (only read with /foreground). Text is compared as
// the output shows it, in the reader's encoding: the title by the user's
// locale's letter case, class and program names ordinally, ignoring case, so
// that they match alike under every locale.
bool Picks(const Selection& selection, HWND foreground, Reading reading, WindowFactsReader& reader,
           WindowFacts& facts);

}  // namespace qvlist

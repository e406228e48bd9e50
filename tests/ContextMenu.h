// Driving a context menu from a test, in this process or another: the point
// of a memo's line to right-click, the menu window seen and answered from a
// thread of its own (the menu's loop holds the thread that opened it), the
// clipboard read back.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace test {

// A point of the screen on a memo's line (lines end at CR LF, wrapping
// aside), the line scrolled into view. Moves the memo's caret there.
POINT PointOfLine(HWND memo, std::size_t line);
// The same at a character of the memo's text (counted as its wide text).
POINT PointOfCharacter(HWND memo, std::size_t index);

// Once a visible window of the class appears in the process, acts on it on
// a thread of its own; gives up after 20 s. An act can fail (a thread that
// took no message for 5 s counts as hung to a send until its menu's loop
// runs): while the window stays, it acts again every 3 s, and after 12 s
// it asks the window to close (a menu: Escape, then its owner's
// WM_CANCELMODE), so that the thread blocked in the window's loop goes on
// and the test fails instead of hanging.
class WindowWatcher {
public:
    WindowWatcher(DWORD processId, const char* className, std::function<void(HWND)> act);
    ~WindowWatcher();
    WindowWatcher(const WindowWatcher&) = delete;
    WindowWatcher& operator=(const WindowWatcher&) = delete;

    // Waits for the watch to end; true when the window appeared.
    bool Seen();
    // Waits for the watch to end; true when the window had to be closed
    // without the answer.
    bool ClosedByForce();

private:
    std::thread thread_;
    bool seen_ = false, forced_ = false;
};

struct ShownItem {
    std::string caption;  // "-" for a separator
    bool grayed = false;
};

// A shown menu's items; the menu must be of this process.
std::vector<ShownItem> MenuItems(HWND menuWindow);

// Picks the item with that key from a shown menu, as a typed letter does;
// 0 leaves the menu with Escape. Works across processes.
void PressInMenu(HWND menuWindow, char key);

// The texts of a dialog's controls, one line each.
std::wstring DialogText(HWND dialog);

// The clipboard's text, as CF_UNICODETEXT; "(none)" when it holds none.
std::wstring ClipboardText();

// Nothing on the clipboard, so that what a copy puts there shows.
void EmptyTheClipboard();

}  // namespace test

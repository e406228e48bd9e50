// Real top-level windows for tests, and the report as a list of lines.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace test {

enum class WindowState { Hidden, Visible, Disabled, Minimised };

// A top-level window of the test process with its own class; destroyed, and
// its class unregistered, with the object.
class TestWindow {
public:
    TestWindow(const std::string& className, const std::string& title,
               WindowState state = WindowState::Hidden, WNDPROC proc = nullptr);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND Handle() const { return handle_; }
    void Destroy();

private:
    std::string className_;
    bool registered_ = false;
    HWND handle_ = nullptr;
};

// A window procedure for a TestWindow: its first WM_GETTEXT while `victim`
// is set destroys that window and clears `victim`. Made just after the
// victim, it lies right above it, so a window dies between the enumeration
// and its own queries.
extern HWND victim;
LRESULT CALLBACK DestroyVictimOnGetText(HWND window, UINT message, WPARAM wp, LPARAM lp);

// GatherWindowLines into a vector.
std::vector<std::string> Report(bool includeUntitled);

// How often line occurs in lines.
int Occurrences(const std::vector<std::string>& lines, const std::string& line);

// A memo's text as lines: split at CR LF; a final CR LF ends the last line.
std::vector<std::string> Lines(const std::string& text);

// The report as the memo shows it: each line followed by CR LF.
std::string Joined(const std::vector<std::string>& lines);

// The screen's DPI; a test fails when QUORVANE_EXPECT_DPI names another (the
// suite runs in prefixes of several DPIs).
int ScreenDpi();

// The ANSI code page; a test fails when QUORVANE_EXPECT_ACP names another
// (the suite runs some tests under other locales).
UINT AnsiCodePage();

// A control's place in its parent's client area.
RECT ClientRectOf(HWND control);

// Names no other window has, so a test finds its own lines.
std::string UniqueName(const std::string& stem);

}  // namespace test

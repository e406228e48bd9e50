#include "TestWindows.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include <gtest/gtest.h>

#include "Unit1.h"

namespace test {

TestWindow::TestWindow(const std::string& className, const std::string& title, WindowState state,
                       WNDPROC proc)
    : className_(className) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = proc ? proc : DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = className_.c_str();
    // Several windows may share a class: only the first registers it.
    if (RegisterClassA(&wc))
        registered_ = true;
    else if (GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throw std::runtime_error("RegisterClassA(" + className + ") failed, error " +
                                 std::to_string(GetLastError()));
    handle_ = CreateWindowExA(0, className_.c_str(), title.c_str(), WS_OVERLAPPEDWINDOW, 0, 0, 200,
                              100, nullptr, nullptr, wc.hInstance, nullptr);
    if (!handle_) {
        const DWORD error = GetLastError();
        if (registered_) UnregisterClassA(className_.c_str(), wc.hInstance);
        throw std::runtime_error("CreateWindowExA(" + className + ") failed, error " +
                                 std::to_string(error));
    }
    switch (state) {
    case WindowState::Hidden: break;
    case WindowState::Visible: ShowWindow(handle_, SW_SHOWNOACTIVATE); break;
    case WindowState::Disabled:
        ShowWindow(handle_, SW_SHOWNOACTIVATE);
        EnableWindow(handle_, FALSE);
        break;
    case WindowState::Minimised: ShowWindow(handle_, SW_SHOWMINNOACTIVE); break;
    }
}

TestWindow::~TestWindow() {
    Destroy();
    if (registered_) UnregisterClassA(className_.c_str(), GetModuleHandleA(nullptr));
}

void TestWindow::Destroy() {
    if (handle_) DestroyWindow(handle_);
    handle_ = nullptr;
}

HWND victim;

LRESULT CALLBACK DestroyVictimOnGetText(HWND window, UINT message, WPARAM wp, LPARAM lp) {
    if (message == WM_GETTEXT && victim) DestroyWindow(std::exchange(victim, nullptr));
    return DefWindowProcA(window, message, wp, lp);  // TestWindow registers with the A function
}

std::vector<std::string> Report(bool includeUntitled) {
    vcl::TStringList lines;
    GatherWindowLines(includeUntitled, lines);
    return {lines.begin(), lines.end()};
}

int Occurrences(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto end = text.find("\r\n", at);
        lines.push_back(text.substr(at, end - at));
        if (end == std::string::npos) break;
        at = end + 2;
    }
    return lines;
}

RECT ClientRectOf(HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

int ScreenDpi() {
    HDC dc = GetDC(nullptr);
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    char expected[8] = {};
    if (GetEnvironmentVariableA("QUORVANE_EXPECT_DPI", expected, sizeof expected)) {
        EXPECT_EQ(dpi, std::atoi(expected)) << "the prefix's screen has another DPI";
    }
    return dpi;
}

UINT AnsiCodePage() {
    char expected[8] = {};
    if (GetEnvironmentVariableA("QUORVANE_EXPECT_ACP", expected, sizeof expected)) {
        EXPECT_EQ(GetACP(), static_cast<UINT>(std::atoi(expected))) << "the locale gave another code page";
    }
    return GetACP();
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

std::string UniqueName(const std::string& stem) {
    static unsigned counter = 0;
    return stem + "_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++counter);
}

}  // namespace test

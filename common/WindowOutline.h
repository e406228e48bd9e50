// A frame around a window of any program, drawn with windows of our own:
// nothing is ever drawn on the other program's window.
#pragma once

#include <windows.h>

class WindowOutline {
public:
    WindowOutline();
    ~WindowOutline();
    WindowOutline(const WindowOutline&) = delete;
    WindowOutline& operator=(const WindowOutline&) = delete;

    // Around that window's rectangle; none: hidden.
    void Around(HWND window);

private:
    HWND bars_[4] = {};
    HWND around_ = nullptr;
};

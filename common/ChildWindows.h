// A window's controls as the platform lists them: every descendant, depth
// first, each followed by its own children, in creation order.
#pragma once

#include <windows.h>

#include <vector>

// Every descendant of the window, in EnumChildWindows' order; empty for a
// window without any, or one that is gone. Sends no message.
std::vector<HWND> EnumerateChildWindows(HWND window);

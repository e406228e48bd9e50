// Finding and driving QuorVane's main window from another process, as a
// user's automation tool would: through the window system only.
#pragma once

#include <windows.h>

#include <string>

namespace drive {

struct MainWindow {
    HWND form = nullptr, memo = nullptr, button = nullptr, checkBox = nullptr, label = nullptr;
};

// The visible top-level window with this class owned by the process, once it
// exists; throws after timeoutMs.
HWND WaitForWindow(DWORD processId, const char* className, DWORD timeoutMs);

// The form's controls, found by their window classes and styles.
MainWindow FindControls(HWND form);

// WM_GETTEXT through SendMessageTimeout, whatever the length.
std::string WindowText(HWND window, DWORD timeoutMs = 20000);

// BM_CLICK: returns when the click has been handled.
void Click(HWND button, DWORD timeoutMs = 60000);

bool IsChecked(HWND checkBox);

// The window's pixels as they are on the screen, as a 24-bit BMP file.
void SaveScreenshot(HWND window, const std::string& path);

}  // namespace drive

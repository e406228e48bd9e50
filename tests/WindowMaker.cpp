// Helper process for tests: reads "class<TAB>title<TAB>state" lines from
// standard input up to an empty line, creates those top-level windows, says
// "ready", and keeps them until its input is closed.
#include <windows.h>

#include <string>

#include "StandardInput.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    std::string line;
    int made = 0;
    while (drive::ReadInputLine(line) && !line.empty()) {
        const auto tab1 = line.find('\t'), tab2 = line.find('\t', tab1 + 1);
        if (tab1 == std::string::npos || tab2 == std::string::npos) return 2;
        const std::string className = line.substr(0, tab1);
        const std::string title = line.substr(tab1 + 1, tab2 - tab1 - 1);
        const std::string state = line.substr(tab2 + 1);
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = instance;
        wc.lpszClassName = className.c_str();
        if (!RegisterClassA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return 3;
        HWND window = CreateWindowExA(0, className.c_str(), title.c_str(), WS_OVERLAPPEDWINDOW, 0, 0,
                                      200, 100, nullptr, nullptr, instance, nullptr);
        if (!window) return 4;
        if (state == "visible") ShowWindow(window, SW_SHOWNOACTIVATE);
        if (state == "minimised") ShowWindow(window, SW_SHOWMINNOACTIVE);
        ++made;
    }
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue, before anyone posts to it
    const std::string ready = "ready " + std::to_string(made) + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), ready.data(), static_cast<DWORD>(ready.size()), &written,
              nullptr);
    drive::QuitWhenInputEnds(GetCurrentThreadId());
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
    return 0;
}

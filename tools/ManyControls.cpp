// Benchmark helper: "many_controls <count>" makes a hidden top-level window
// holding that many edit boxes, each with a text of its own, says "ready
// <handle in decimal>", and answers for them until its standard input is
// closed.
#include <windows.h>

#include <cstdlib>
#include <string>

#include "StandardInput.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    const int count = std::atoi(commandLine);
    if (count <= 0) return 2;
    const HWND window = CreateWindowExW(0, L"Static", L"QuorVane benchmark: many controls", WS_OVERLAPPEDWINDOW, 0, 0,
                                        800, 600, nullptr, nullptr, instance, nullptr);
    if (!window) return 3;
    for (int i = 0; i < count; ++i) {
        const std::wstring text = L"box " + std::to_wstring(i);
        if (!CreateWindowExW(0, L"Edit", text.c_str(), WS_CHILD | WS_VISIBLE, (i % 40) * 20, (i / 40) * 20, 20, 20,
                             window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(1000 + i)), instance, nullptr))
            return 4;
    }
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue, before anyone posts to it
    const std::string ready = "ready " + std::to_string(reinterpret_cast<UINT_PTR>(window)) + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), ready.data(), static_cast<DWORD>(ready.size()), &written, nullptr);
    drive::QuitWhenInputEnds(GetCurrentThreadId());
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    return 0;
}

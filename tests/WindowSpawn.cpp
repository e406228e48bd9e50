// Helper process for tests: creates hidden top-level windows without pause,
// each a creation event for whoever hooks them and alive when it is read,
// and destroys the oldest beyond 200, until its input is closed. Says
// "ready" once it is under way.
#include <windows.h>

#include <deque>

#include "StandardInput.h"

namespace {

volatile LONG running = 1;

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = instance;
    wc.lpszClassName = "QvFlood";
    if (!RegisterClassA(&wc)) return 3;
    drive::StopWhenInputEnds(&running);
    std::deque<HWND> alive;
    for (unsigned n = 0; running; ++n) {
        alive.push_back(CreateWindowExA(0, "QvFlood", "QvFlood", WS_OVERLAPPEDWINDOW, 0, 0, 100, 50, nullptr, nullptr,
                                        instance, nullptr));
        // Never shown: each leaves the list at once.
        if (alive.size() > 200) {
            DestroyWindow(alive.front());
            alive.pop_front();
        }
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        if (n == 100) {
            DWORD written = 0;
            WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), "ready\n", 6, &written, nullptr);
        }
    }
    for (const HWND window : alive) DestroyWindow(window);
    return 0;
}

// Helper process for tests: creates hidden top-level windows without pause,
// each a creation event for whoever hooks them and alive when it is read,
// and destroys the oldest beyond 200, until its input is closed. Says
// "ready" once it is under way.
#include <windows.h>

#include <deque>

namespace {

volatile LONG running = 1;

DWORD WINAPI WaitForEndOfInput(void*) {
    char buffer[64];
    DWORD got = 0;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &got, nullptr) && got) {}
    InterlockedExchange(&running, 0);
    return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = instance;
    wc.lpszClassName = "QvFlood";
    if (!RegisterClassA(&wc)) return 3;
    HANDLE waiter = CreateThread(nullptr, 0, WaitForEndOfInput, nullptr, 0, nullptr);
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
    if (waiter) CloseHandle(waiter);
    return 0;
}

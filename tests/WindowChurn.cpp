// Helper process for tests: creates, retitles, shows, hides and destroys
// top-level windows as fast as it can until its input is closed. Window k of
// class "QvChurnC<d>" always has a title "QvChurnT<d>_<n>" or none, so a line
// pairing a title with another window's class can be told.
#include <windows.h>

#include <deque>
#include <string>

#include "StandardInput.h"

namespace {

volatile LONG running = 1;

struct Churned {
    HWND window;
    int digit;
};

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    for (int d = 0; d < 10; ++d) {
        const std::string cls = "QvChurnC" + std::to_string(d);
        WNDCLASSA wc = {};
        wc.lpfnWndProc = DefWindowProcA;
        wc.hInstance = instance;
        wc.lpszClassName = cls.c_str();
        if (!RegisterClassA(&wc)) return 3;
    }
    drive::StopWhenInputEnds(&running);
    std::deque<Churned> alive;
    unsigned n = 0;
    bool announced = false;
    while (running) {
        ++n;
        const int d = static_cast<int>(n % 10);
        const std::string title = n % 7 == 0 ? "" : "QvChurnT" + std::to_string(d) + "_" + std::to_string(n);
        HWND window = CreateWindowExA(0, ("QvChurnC" + std::to_string(d)).c_str(), title.c_str(),
                                      WS_OVERLAPPEDWINDOW, 0, 0, 100, 50, nullptr, nullptr, instance, nullptr);
        if (window) alive.push_back({window, d});
        if (n % 3 == 0 && !alive.empty()) {
            const Churned& c = alive[n % alive.size()];
            const std::string retitle = n % 2 ? "" : "QvChurnT" + std::to_string(c.digit) + "_r" + std::to_string(n);
            SetWindowTextA(c.window, retitle.c_str());
        }
        if (n % 5 == 0 && !alive.empty()) ShowWindow(alive[n % alive.size()].window, n % 2 ? SW_SHOWNA : SW_HIDE);
        if (alive.size() > 150) {
            DestroyWindow(alive.front().window);
            alive.pop_front();
        }
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
        if (!announced && alive.size() >= 100) {
            DWORD written = 0;
            WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), "ready\n", 6, &written, nullptr);
            announced = true;
        }
    }
    for (const Churned& c : alive) DestroyWindow(c.window);
    return 0;
}

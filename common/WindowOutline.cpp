#include "WindowOutline.h"

#include "PhysicalPixels.h"

namespace {

constexpr int kThickness = 3;

}  // namespace

// Four bars, topmost and never activated. Layered and transparent, so the
// platform's hit test, ours included, passes through them to the window
// below. The outline is a help, not a need: a bar that cannot be made is left out.
WindowOutline::WindowOutline() {
    // Bars made aware of every monitor's pixels are placed in them.
    const PhysicalPixels physical;
    for (HWND& bar : bars_) {
        bar = CreateWindowExA(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                              "STATIC", nullptr, WS_POPUP | SS_BLACKRECT, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                              nullptr);
        if (bar) SetLayeredWindowAttributes(bar, 0, 255, LWA_ALPHA);
    }
}

WindowOutline::~WindowOutline() {
    for (const HWND bar : bars_)
        if (bar) DestroyWindow(bar);
}

void WindowOutline::Around(HWND window) {
    if (window == around_) return;
    around_ = window;
    const PhysicalPixels physical;
    RECT r;
    const bool shown = window && GetWindowRect(window, &r);
    for (int i = 0; i < 4; ++i) {
        if (!bars_[i]) continue;
        if (!shown) {
            ShowWindow(bars_[i], SW_HIDE);
            continue;
        }
        // Inside the rectangle, so a maximised window's frame is on the screen too.
        const bool across = i < 2;
        const int x = i == 3 ? r.right - kThickness : r.left, y = i == 1 ? r.bottom - kThickness : r.top;
        SetWindowPos(bars_[i], HWND_TOPMOST, x, y, across ? r.right - r.left : kThickness,
                     across ? kThickness : r.bottom - r.top, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
}

#include "ClickPick.h"

#include <algorithm>

#include "LowLevelHooks.h"
#include "PointedWindow.h"
#include "WindowOutline.h"

namespace {

// How often the buttons and Esc are looked at besides the hooks.
constexpr DWORD kPollMs = 50;

// What the hooks have seen; they run on the picking thread, inside its
// message calls.
struct PickState {
    bool running = true;
    bool leftDown = false, rightDown = false;
    Pick pick;
    POINT pointer = {};
    // The buttons and Esc as last polled: a press the hooks took never
    // shows there, one that shows went past them.
    bool polledLeft = false, polledRight = false, polledEsc = false;
};

PickState* active = nullptr;

void End(PickEnd end) {
    active->running = false;
    active->pick.end = end;
}

// Swallows what the pick takes: a button's release only when its press was
// taken, so no window is left with half a click.
LRESULT CALLBACK OnMouse(int code, WPARAM message, LPARAM lp) {
    if (code == HC_ACTION && active && active->running) {
        const POINT at = reinterpret_cast<const MSLLHOOKSTRUCT*>(lp)->pt;
        active->pointer = at;
        switch (message) {
        case WM_LBUTTONDOWN:
            active->leftDown = true;
            active->pick.point = at;
            return 1;
        case WM_RBUTTONDOWN: active->rightDown = true; return 1;
        case WM_LBUTTONUP:
            if (!active->leftDown) break;
            End(PickEnd::Picked);
            return 1;
        case WM_RBUTTONUP:
            if (!active->rightDown) break;
            End(PickEnd::Cancelled);
            return 1;
        }
    }
    return CallNextHookEx(nullptr, code, message, lp);
}

LRESULT CALLBACK OnKey(int code, WPARAM message, LPARAM lp) {
    if (code == HC_ACTION && active && active->running && message == WM_KEYDOWN &&
        reinterpret_cast<const KBDLLHOOKSTRUCT*>(lp)->vkCode == VK_ESCAPE) {
        End(PickEnd::Cancelled);
        return 1;
    }
    return CallNextHookEx(nullptr, code, message, lp);
}

LowLevelHooks* hooked = nullptr;  // the running pick's

bool Down(int key) { return (GetAsyncKeyState(key) & 0x8000) != 0; }

// Windows removes a low-level hook that once answered too slowly, without
// a word: a press the hooks did not take, seen here, ends the pick as they
// would have (the click itself is past holding back).
void Poll(PickState& state) {
    const bool left = Down(VK_LBUTTON), right = Down(VK_RBUTTON), esc = Down(VK_ESCAPE);
    if (left && !state.polledLeft && PointerAt(state.pick.point)) {
        End(PickEnd::Picked);
    } else if ((right && !state.polledRight) || (esc && !state.polledEsc)) {
        End(PickEnd::Cancelled);
    }
    state.polledLeft = left;
    state.polledRight = right;
    state.polledEsc = esc;
}

}  // namespace

Pick PickByClick(DWORD timeoutMs, HANDLE stop, HWND capture) {
    // Asked again from a message the pick dispatches (a menu opened from
    // the keyboard meanwhile): the hooks are the first pick's.
    if (active) return {};
    PickState state;
    PointerAt(state.pointer);
    // Held already (the click or key that started it): not a press of the pick.
    state.polledLeft = Down(VK_LBUTTON);
    state.polledRight = Down(VK_RBUTTON);
    state.polledEsc = Down(VK_ESCAPE);
    active = &state;
    struct Leave {
        ~Leave() { active = nullptr; }
    } leave;
    LowLevelHooks hooks(OnMouse, OnKey);
    hooked = &hooks;
    struct Unlisted {
        ~Unlisted() { hooked = nullptr; }
    } unlisted;
    WindowOutline outline;
    // Nothing below throws: the capture is let go at the end.
    if (capture) {
        SetCapture(capture);
        SetCursor(LoadCursorA(nullptr, IDC_CROSS));
    }
    const DWORD start = GetTickCount();
    while (state.running) {
        // Messages first, before the outline shows the pick ready: a thread
        // that has taken none for 5 s counts as hung, and Wine passes the
        // input by its hooks meanwhile.
        MSG msg;
        while (state.running && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));  // for the loop that ends the program
                End(PickEnd::Cancelled);
                break;
            }
            DispatchMessageA(&msg);  // keys untranslated: a pick is no time to type
        }
        if (!state.running) break;
        Poll(state);
        if (!state.running) break;
        // The hooks see every move; polled, the pointer is followed without them too.
        PointerAt(state.pointer);
        outline.Around(TopWindowAt(state.pointer));
        const DWORD spent = GetTickCount() - start;
        if (timeoutMs && spent >= timeoutMs) {
            End(PickEnd::TimedOut);
            break;
        }
        const DWORD wait = std::min<DWORD>(kPollMs, timeoutMs ? timeoutMs - spent : kPollMs);
        if (MsgWaitForMultipleObjects(stop ? 1 : 0, &stop, FALSE, wait, QS_ALLINPUT) == WAIT_OBJECT_0 && stop) {
            End(PickEnd::Stopped);
            break;
        }
    }
    if (capture) ReleaseCapture();
    return state.pick;
}

void RemovePickHooks() {
    if (hooked) hooked->Unhook();
}

#include "ClickPick.h"

#include "PointedWindow.h"
#include "Win32Error.h"
#include "WindowOutline.h"

namespace {

// What the hooks have seen; they run on the picking thread, inside its
// message calls.
struct PickState {
    bool running = true;
    bool leftDown = false, rightDown = false;
    Pick pick;
    POINT pointer = {};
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

// Both hooks, or a throw; gone with the object.
struct Hooks {
    HHOOK mouse, keys;
    Hooks()
        : mouse(SetWindowsHookExA(WH_MOUSE_LL, OnMouse, GetModuleHandleA(nullptr), 0)),
          keys(SetWindowsHookExA(WH_KEYBOARD_LL, OnKey, GetModuleHandleA(nullptr), 0)) {
        if (mouse && keys) return;
        const DWORD error = GetLastError();
        Unhook();
        SetLastError(error);
        vcl::ThrowLastError("SetWindowsHookEx");
    }
    ~Hooks() { Unhook(); }
    void Unhook() {
        if (mouse) UnhookWindowsHookEx(mouse);
        if (keys) UnhookWindowsHookEx(keys);
    }
};

}  // namespace

Pick PickByClick(DWORD timeoutMs, HANDLE stop, HWND capture) {
    // Asked again from a message the pick dispatches (a menu opened from
    // the keyboard meanwhile): the hooks are the first pick's.
    if (active) return {};
    PickState state;
    GetCursorPos(&state.pointer);
    active = &state;
    struct Leave {
        ~Leave() { active = nullptr; }
    } leave;
    const Hooks hooks;
    WindowOutline outline;
    // Nothing below throws: the capture is let go at the end.
    if (capture) {
        SetCapture(capture);
        SetCursor(LoadCursorA(nullptr, IDC_CROSS));
    }
    const DWORD start = GetTickCount();
    while (state.running) {
        outline.Around(TopWindowAt(state.pointer));
        const DWORD spent = GetTickCount() - start;
        if (timeoutMs && spent >= timeoutMs) {
            End(PickEnd::TimedOut);
            break;
        }
        const DWORD wait = timeoutMs ? timeoutMs - spent : INFINITE;
        if (MsgWaitForMultipleObjects(stop ? 1 : 0, &stop, FALSE, wait, QS_ALLINPUT) == WAIT_OBJECT_0 && stop) {
            End(PickEnd::Stopped);
            break;
        }
        MSG msg;
        while (state.running && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));  // for the loop that ends the program
                End(PickEnd::Cancelled);
                break;
            }
            DispatchMessageA(&msg);  // keys untranslated: a pick is no time to type
        }
    }
    if (capture) ReleaseCapture();
    return state.pick;
}

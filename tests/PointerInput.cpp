#include "PointerInput.h"

#include <stdexcept>

namespace test {

namespace {

void Send(INPUT* inputs, UINT count) {
    if (SendInput(count, inputs, sizeof(INPUT)) != count) throw std::runtime_error("SendInput failed");
}

// An absolute move there: in 65536ths of the primary screen, rounded down
// when taken back to pixels, so the middle of the pixel lands on it.
INPUT MoveTo(POINT screen) {
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>((screen.x * 65536LL + 32768) / w);
    input.mi.dy = static_cast<LONG>((screen.y * 65536LL + 32768) / h);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    return input;
}

// Each event of the click carries its point too.
void Click(POINT screen, DWORD down, DWORD up) {
    MovePointer(screen);
    INPUT inputs[2] = {MoveTo(screen), MoveTo(screen)};
    inputs[0].mi.dwFlags |= down;
    inputs[1].mi.dwFlags |= up;
    Send(inputs, 2);
}

bool IsOutlineBar(HWND w) {
    char cls[16] = {};
    const LONG bits = WS_EX_LAYERED | WS_EX_TRANSPARENT;
    return IsWindowVisible(w) && GetClassNameA(w, cls, sizeof cls) && lstrcmpiA(cls, "Static") == 0 &&
           (GetWindowLongW(w, GWL_EXSTYLE) & bits) == bits;
}

BOOL CALLBACK FindBar(HWND w, LPARAM found) {
    if (!IsOutlineBar(w)) return TRUE;
    *reinterpret_cast<HWND*>(found) = w;
    return FALSE;
}

}  // namespace

void MovePointer(POINT screen) {
    INPUT input = MoveTo(screen);
    Send(&input, 1);
    for (int i = 0; i < 500; ++i) {  // 10 s: long on a loaded machine
        POINT at = {};
        GetCursorPos(&at);
        if (at.x == screen.x && at.y == screen.y) return;
        Sleep(20);
    }
    throw std::runtime_error("the pointer did not land on the point");
}

void LeftClick(POINT screen) { Click(screen, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP); }

void LeftButton(POINT screen, bool down) {
    MovePointer(screen);
    INPUT input = MoveTo(screen);
    input.mi.dwFlags |= down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    Send(&input, 1);
}

void RightClick(POINT screen) { Click(screen, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP); }

void PressKey(WORD virtualKey) {
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
    inputs[0].ki.wVk = inputs[1].ki.wVk = virtualKey;
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    Send(inputs, 2);
}

bool OutlineShown() {
    HWND found = nullptr;
    EnumWindows(FindBar, reinterpret_cast<LPARAM>(&found));
    return found != nullptr;
}

HWND WaitForOutline() {
    for (int i = 0; i < 400; ++i) {
        HWND found = nullptr;
        EnumWindows(FindBar, reinterpret_cast<LPARAM>(&found));
        if (found) return found;
        Sleep(50);
    }
    return nullptr;
}

}  // namespace test

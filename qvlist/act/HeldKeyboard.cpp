#include "act/HeldKeyboard.h"

#include <algorithm>
#include <mutex>

namespace qvlist {

namespace {

// Every keyboard held, for the console's end, which comes on a thread of its own.
std::mutex holdersLock;
std::vector<HeldKeyboard*> holders;

BOOL WINAPI OnConsoleEnd(DWORD) {
    try {
        const std::lock_guard<std::mutex> hold(holdersLock);
        for (HeldKeyboard* h : holders) h->GiveBack();
    } catch (...) {
    }
    return FALSE;  // the process ends, or stops, as it would have
}

// The keys the user holds down now, as the keyboard has them.
void HeldDown(BYTE* state) {
    for (int key = 0; key < 256; ++key) state[key] = GetAsyncKeyState(key) & 0x8000 ? 0x80 : 0;
}

const int kLockKeys[] = {VK_CAPITAL, VK_NUMLOCK, VK_SCROLL};

// A modifier shows down as its left key and as the generic one.
BYTE Generic(BYTE key) {
    switch (key) {
    case VK_LCONTROL: return VK_CONTROL;
    case VK_LMENU: return VK_MENU;
    case VK_LSHIFT: return VK_SHIFT;
    default: return key;
    }
}

void Apply(const KeyStroke& s, BYTE* state) {
    for (const BYTE key : {s.key, Generic(s.key)}) state[key] = static_cast<BYTE>(s.up ? state[key] & ~0x80 : state[key] | 0x80);
}

struct KeyMessage {
    UINT message;
    WPARAM key;
    LPARAM flags;
};

// The message for a stroke, the state already showing it. Alt makes system
// keys, unless Ctrl is down too (Ctrl+Alt is AltGr to many layouts); F10 is
// one on its own. Alt let go after another key is a plain key up, as the
// keyboard makes it, so no menu opens.
KeyMessage MessageFor(const KeyStroke& s, const BYTE* state, HKL layout) {
    const bool alt = (state[VK_MENU] & 0x80) != 0, ctrl = (state[VK_CONTROL] & 0x80) != 0;
    const bool system = !ctrl && (alt || s.key == VK_F10);
    const UINT message = s.up ? (system ? WM_SYSKEYUP : WM_KEYUP) : (system ? WM_SYSKEYDOWN : WM_KEYDOWN);
    const UINT scan = MapVirtualKeyExW(s.key, MAPVK_VK_TO_VSC, layout) & 0xFF;
    DWORD flags = 1 | scan << 16;
    if (s.extended) flags |= 1u << 24;
    if (alt) flags |= 1u << 29;
    if (s.up) flags |= 3u << 30;  // was down, going up
    return {message, Generic(s.key), static_cast<LPARAM>(flags)};
}

// This thread's input shared with another's for a moment, to set its state.
void SetTheirState(DWORD theirs, const BYTE* state) {
    const DWORD ours = GetCurrentThreadId();
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // a thread without a queue cannot share input
    if (!AttachThreadInput(ours, theirs, TRUE)) return;
    SetKeyboardState(const_cast<BYTE*>(state));
    AttachThreadInput(ours, theirs, FALSE);
}

}  // namespace

HeldKeyboard::HeldKeyboard(HWND control, DWORD thread)
    : control_(control), ours_(GetCurrentThreadId()), theirs_(thread), layout_(GetKeyboardLayout(thread)) {
    // What the user holds down is not held with a chord.
    HeldDown(user_);
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // a thread without a queue cannot share input
    {
        const std::lock_guard<std::mutex> hold(holdersLock);
        static const bool handled = SetConsoleCtrlHandler(OnConsoleEnd, TRUE) != FALSE;
        (void)handled;
        holders.push_back(this);
    }
    shared_ = AttachThreadInput(ours_, theirs_, TRUE) != FALSE;
    // The lock keys' toggles as the shared input has them: the keyboard's.
    // This thread's own state never saw a lock key turned before it began
    // (Wine reads it off in GetKeyState and GetKeyboardState alike).
    if (shared_)
        for (const int lock : kLockKeys) user_[lock] = static_cast<BYTE>(user_[lock] | (GetKeyState(lock) & 0x01));
    BeginChord();
}

HeldKeyboard::~HeldKeyboard() {
    {
        const std::lock_guard<std::mutex> hold(holdersLock);
        if (shared_) GiveBack();
        holders.erase(std::remove(holders.begin(), holders.end(), this), holders.end());
    }
    if (shared_) AttachThreadInput(ours_, theirs_, FALSE);
}

void HeldKeyboard::BeginChord() {
    chord_.clear();
    for (int key = 0; key < 256; ++key) state_[key] = static_cast<BYTE>(user_[key] & 0x01);  // the toggles alone
}

HeldKeyboard::Posted HeldKeyboard::Post(const KeyStroke& stroke) {
    std::unique_lock<std::mutex> hold(holdersLock);
    if (givenBack_) return Posted::Ended;
    Apply(stroke, state_);
    // The state set for the stroke stays while the thread handles it.
    SetKeyboardState(state_);
    const KeyMessage m = MessageFor(stroke, state_, layout_);
    if (!PostMessageW(control_, m.message, m.key, m.flags)) {
        const DWORD error = GetLastError();
        hold.unlock();
        SetLastError(error);
        return Posted::Refused;
    }
    chord_.push_back(stroke);
    return Posted::Yes;
}

void HeldKeyboard::GiveBack() {
    if (givenBack_ || !shared_) return;
    givenBack_ = true;
    for (const KeyStroke& up : LetGo(chord_, chord_.size())) {
        Apply(up, state_);
        const KeyMessage m = MessageFor(up, state_, layout_);
        PostMessageW(control_, m.message, m.key, m.flags);
    }
    // Sharing input resets the shared keyboard state (the platform's rule),
    // so the thread's state is not there to be kept: it is given the user's
    // keyboard as it is now, as its next key would show it.
    BYTE state[256];
    HeldDown(state);
    for (const int lock : kLockKeys) state[lock] = static_cast<BYTE>(state[lock] | (user_[lock] & 0x01));
    if (GetCurrentThreadId() == ours_) SetKeyboardState(state);
    else SetTheirState(theirs_, state);
}

}  // namespace qvlist

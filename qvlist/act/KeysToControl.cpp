#include "act/KeysToControl.h"

#include <algorithm>
#include <string>
#include <vector>

#include "act/KeyStrokes.h"
#include "act/PostedTaken.h"

namespace qvlist {

namespace {

using Result = ActionOutcome::Result;

// Sharing the target thread's input (its keyboard state among it) while it lives.
class SharedInput {
public:
    explicit SharedInput(DWORD thread) : ours_(GetCurrentThreadId()), theirs_(thread) {
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // a thread without a queue cannot share input
        shared_ = AttachThreadInput(ours_, theirs_, TRUE) != FALSE;
    }
    ~SharedInput() {
        if (shared_) AttachThreadInput(ours_, theirs_, FALSE);
    }
    SharedInput(const SharedInput&) = delete;
    SharedInput& operator=(const SharedInput&) = delete;
    bool Shared() const { return shared_; }

private:
    DWORD ours_, theirs_;
    bool shared_ = false;
};

// The user's keyboard as it is now: the keys held down, and the lock keys'
// toggles as this thread sees them.
void UserKeyboard(BYTE* state) {
    if (!GetKeyboardState(state)) std::fill(state, state + 256, BYTE{0});
    for (int key = 1; key < 256; ++key)
        state[key] = static_cast<BYTE>((state[key] & 0x01) | (GetAsyncKeyState(key) & 0x8000 ? 0x80 : 0));
}

// Sharing input resets the shared keyboard state (the platform's rule), so
// the thread's state is not there to be kept: on the way out it is given the
// user's keyboard as it is then, as its next key would show it.
class KeyboardGivenBack {
public:
    KeyboardGivenBack() = default;
    ~KeyboardGivenBack() {
        BYTE state[256];
        UserKeyboard(state);
        SetKeyboardState(state);
    }
    KeyboardGivenBack(const KeyboardGivenBack&) = delete;
    KeyboardGivenBack& operator=(const KeyboardGivenBack&) = delete;
};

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

std::string Count(unsigned pressed, unsigned total) {
    return std::to_string(pressed) + " of " + std::to_string(total) + " chords";
}

}  // namespace

ActionOutcome KeysToControl(HWND control, const KeyChords& chords, const Deadline& deadline) {
    // A hung thread is found before its input is shared, and what was
    // posted before (an earlier /send) is handled without the chords' state.
    switch (PostedTaken(control, deadline)) {
    case Answer::Answered: break;
    case Answer::Gone: return {Result::Failed, WindowRefusal::Gone()};
    case Answer::Late: return {Result::TimedOut, {}};
    case Answer::Refused: return {Result::Failed, RefusalOfLastError(control, "SendMessageTimeout(WM_NULL)")};
    }
    const DWORD thread = GetWindowThreadProcessId(control, nullptr);
    // Read before sharing input resets it: the lock keys' toggles stay as
    // they are, what the user holds down is not held with a chord.
    BYTE user[256];
    UserKeyboard(user);
    const SharedInput input(thread);
    if (!input.Shared()) return {Result::Failed, RefusalOfLastError(control, "AttachThreadInput")};
    const KeyboardGivenBack givenBack;
    const HKL layout = GetKeyboardLayout(thread);
    const unsigned total = PressCount(chords);
    unsigned pressed = 0;
    for (const KeyChord& chord : chords) {
        const std::vector<KeyStroke> strokes = ChordStrokes(chord);
        for (unsigned n = 0; n < chord.times; ++n) {
            BYTE state[256];
            for (int key = 0; key < 256; ++key) state[key] = static_cast<BYTE>(user[key] & 0x01);
            for (const KeyStroke& s : strokes) {
                // The state set for the stroke stays while the thread handles it.
                Apply(s, state);
                SetKeyboardState(state);
                const KeyMessage m = MessageFor(s, state, layout);
                Answer answer = Answer::Gone;
                if (PostMessageW(control, m.message, m.key, m.flags)) {
                    if (!s.up && s.key == chord.key) ++pressed;
                    answer = PostedTaken(control, deadline);
                } else if (IsWindow(control)) {
                    return {Result::Failed, RefusalOfLastError(control, "PostMessage")};
                }
                if (answer == Answer::Late) return {Result::TimedOut, {}};
                if (answer == Answer::Refused) return {Result::Failed, RefusalOfLastError(control, "SendMessageTimeout(WM_NULL)")};
                // A key may close its own window (Esc, Alt+F4): done if it was the last.
                if (answer == Answer::Gone) {
                    if (pressed == total) return {};
                    return {Result::Failed,
                            WindowRefusal::Platform("the control no longer exists after " + Count(pressed, total))};
                }
            }
        }
    }
    return {};
}

}  // namespace qvlist

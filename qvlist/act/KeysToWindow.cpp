#include "act/KeysToWindow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "act/HigherRights.h"
#include "act/KeyStrokes.h"
#include "act/PostedTaken.h"
#include "Milliseconds.h"
#include "WindowActivation.h"
#include "WindowReading.h"

namespace qvlist {

namespace {

using Result = ActionOutcome::Result;

// How often the foreground window and the held keys are looked at.
constexpr double kPaceMs = 15;

// False once the deadline has passed.
bool Pause(const Deadline& deadline) {
    const double left = deadline.LeftMs();
    if (left <= 0) return false;
    Sleep(static_cast<DWORD>(std::ceil(std::min(kPaceMs, left))));
    return true;
}

// The foreground window when it is the window or one of its thread's that
// it owns (a dialog it opened, at any depth); null otherwise: another
// window of the same thread is another page of a browser, say.
HWND InFront(HWND window, DWORD thread) {
    const HWND front = GetForegroundWindow();
    if (!front || GetWindowThreadProcessId(front, nullptr) != thread) return nullptr;
    for (HWND w = front; w; w = GetWindow(w, GW_OWNER))
        if (w == window) return front;
    return nullptr;
}

// The modifiers held down now, by name ("Ctrl Shift"); empty if none.
std::string HeldModifiers() {
    const struct {
        int key;
        const char* name;
    } modifiers[] = {{VK_CONTROL, "Ctrl"}, {VK_MENU, "Alt"}, {VK_SHIFT, "Shift"}, {VK_LWIN, "Win"}, {VK_RWIN, "Win"}};
    std::string held;
    for (const auto& m : modifiers)
        if ((GetAsyncKeyState(m.key) & 0x8000) && held.find(m.name) == std::string::npos)
            held += (held.empty() ? "" : " ") + std::string(m.name);
    return held;
}

INPUT InputFor(const KeyStroke& s, HKL layout) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = s.key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyExW(s.key, MAPVK_VK_TO_VSC, layout) & 0xFF);
    input.ki.dwFlags = (s.up ? KEYEVENTF_KEYUP : 0) | (s.extended ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

std::string Count(unsigned pressed, unsigned total) {
    return "after " + std::to_string(pressed) + " of " + std::to_string(total) + " chords";
}

ActionOutcome Stopped(const std::string& why, unsigned pressed, unsigned total) {
    return {Result::Failed, WindowRefusal::Platform(why + " " + Count(pressed, total) + ": nothing more is pressed")};
}

// Nothing is pressed once the time is up: the line says how far it got.
ActionOutcome OutOfTime(unsigned pressed, unsigned total) {
    return {Result::TimedOut, WindowRefusal::Platform(Count(pressed, total) + " pressed")};
}

}  // namespace

ActionOutcome KeysToWindow(HWND window, const KeyChords& chords, const Deadline& deadline) {
    if (!IsWindow(window)) return {Result::Failed, WindowRefusal::Gone()};
    // Its program would not get the input, and the platform would not say so.
    if (RunsWithHigherRights(WindowProcessId(window))) return {Result::Failed, WindowRefusal::AccessDenied()};
    const unsigned total = PressCount(chords);
    // Queued behind another window's keys, its time may be gone before its turn.
    if (deadline.Passed()) return OutOfTime(0, total);
    if (const WindowRefusal refusal = ActivateWindow(window)) return {Result::Failed, refusal};
    while (GetForegroundWindow() != window || IsIconic(window)) {
        if (!IsWindow(window)) return {Result::Failed, WindowRefusal::Gone()};
        if (!Pause(deadline)) return OutOfTime(0, total);
    }
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    const HKL layout = GetKeyboardLayout(thread);
    unsigned pressed = 0;
    for (const KeyChord& chord : chords) {
        const std::vector<KeyStroke> strokes = ChordStrokes(chord);
        std::vector<INPUT> inputs;
        for (const KeyStroke& s : strokes) inputs.push_back(InputFor(s, layout));
        for (unsigned n = 0; n < chord.times; ++n, ++pressed) {
            for (std::string held; !(held = HeldModifiers()).empty();)
                if (!Pause(deadline)) return Stopped(held + " held down", pressed, total);
            if (deadline.Passed()) return OutOfTime(pressed, total);
            if (!InFront(window, thread)) return Stopped("the foreground window changed", pressed, total);
            const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
            if (sent != inputs.size()) {
                // What it took of the chord is let go, so no modifier stays down.
                std::vector<INPUT> ups;
                for (const KeyStroke& s : LetGo(strokes, sent)) ups.push_back(InputFor(s, layout));
                if (!ups.empty()) SendInput(static_cast<UINT>(ups.size()), ups.data(), sizeof(INPUT));
                return Stopped("the platform refused the input", pressed, total);
            }
            // The thread takes the chord before the window in front is
            // looked at again: a key that closes it or opens another
            // program's window shows before the next chord.
            for (std::size_t round = 0; round < inputs.size() + 2; ++round) {
                const HWND front = InFront(window, thread);
                const Answer answer = RoundTrip(front ? front : window, deadline);
                if (answer == Answer::Late) return OutOfTime(pressed + 1, total);
                if (answer == Answer::Refused) return {Result::Failed, RefusalOfLastError(window, "SendMessageTimeout(WM_NULL)")};
                if (answer == Answer::Gone) break;
                Breath();
            }
            // The chord handled before the next is pressed or the run ends.
            if (const HWND front = InFront(window, thread)) {
                const Answer answer = PostedTaken(front, deadline);
                if (answer == Answer::Late) return OutOfTime(pressed + 1, total);
                if (answer == Answer::Refused) return {Result::Failed, RefusalOfLastError(window, "SendMessageTimeout(WM_NULL)")};
            }
        }
    }
    return {};
}

std::vector<ActionOutcome> KeysToWindows(const std::vector<HWND>& windows, const KeyChords& chords, const Deadline& deadline) {
    std::vector<ActionOutcome> outcomes;
    for (const HWND window : windows) outcomes.push_back(KeysToWindow(window, chords, deadline));
    return outcomes;
}

}  // namespace qvlist

#include "act/KeysToControl.h"

#include <string>
#include <vector>

#include "act/HeldKeyboard.h"
#include "act/KeyStrokes.h"
#include "act/PostedTaken.h"

namespace qvlist {

namespace {

using Result = ActionOutcome::Result;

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
    // Whatever way the run leaves, the keys it left down are let go.
    HeldKeyboard keyboard(control, GetWindowThreadProcessId(control, nullptr));
    if (!keyboard.Shared()) return {Result::Failed, RefusalOfLastError(control, "AttachThreadInput")};
    const unsigned total = PressCount(chords);
    unsigned pressed = 0;
    for (const KeyChord& chord : chords) {
        const std::vector<KeyStroke> strokes = ChordStrokes(chord);
        for (unsigned n = 0; n < chord.times; ++n) {
            keyboard.BeginChord();
            for (const KeyStroke& s : strokes) {
                Answer answer = Answer::Gone;
                switch (keyboard.Post(s)) {
                case HeldKeyboard::Posted::Yes:
                    if (!s.up && s.key == chord.key) ++pressed;
                    answer = PostedTaken(control, deadline);
                    break;
                case HeldKeyboard::Posted::Refused:
                    if (IsWindow(control)) return {Result::Failed, RefusalOfLastError(control, "PostMessage")};
                    break;
                case HeldKeyboard::Posted::Ended:
                    return {Result::Failed,
                            WindowRefusal::Platform("stopped after " + Count(pressed, total) + ": nothing more is pressed")};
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

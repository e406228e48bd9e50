// Another thread's keyboard while /keys posts to one of its controls: its
// input shared with this thread, its keyboard state showing the chord's keys
// down as each stroke is posted, and given back however the run ends (done,
// out of time inside a chord, Ctrl+C, Ctrl+Break, the console closing): the
// keys of the chord left down let go, and the state the user's keyboard as
// it is then, lock keys as the keyboard has them.
#pragma once

#include <windows.h>

#include <vector>

#include "act/KeyStrokes.h"

namespace qvlist {

class HeldKeyboard {
public:
    HeldKeyboard(HWND control, DWORD thread);
    // Lets go of the keys left down and gives the state back, unless the
    // console's end did.
    ~HeldKeyboard();
    HeldKeyboard(const HeldKeyboard&) = delete;
    HeldKeyboard& operator=(const HeldKeyboard&) = delete;

    // False when the platform would not share the thread's input (its
    // error then in GetLastError).
    bool Shared() const { return shared_; }

    // A chord pressed again: nothing of ours down, the lock keys the user's.
    void BeginChord();

    enum class Posted { Yes, Refused, Ended };
    // The stroke posted to the control, the state showing it; Refused with
    // PostMessage's error; Ended once the console's end gave the keyboard
    // back: nothing more is pressed.
    Posted Post(const KeyStroke& stroke);

    // Called with the holders' lock held, on any thread.
    void GiveBack();

private:
    HWND control_;
    DWORD ours_, theirs_;
    HKL layout_;
    bool shared_ = false, givenBack_ = false;
    BYTE user_[256] = {};   // the user's keyboard when the run began
    BYTE state_[256] = {};  // what the thread's state shows now
    std::vector<KeyStroke> chord_;  // this chord's strokes posted so far
};

}  // namespace qvlist

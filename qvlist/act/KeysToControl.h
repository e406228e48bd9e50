// /keys to a control, in the background: each stroke posted to the control
// as the keyboard would make it (key down and up, system keys with Alt, the
// scan code and flags), while the control's thread shares this thread's
// input and so reads the chord's modifiers as held (Ctrl+End, accelerators).
// Its window need not be in front, nothing else gets a key, and the thread's
// keyboard state is left as the user's keyboard is (what is held down, the
// lock keys' toggles).
#pragma once

#include <windows.h>

#include "act/ActOnWindow.h"
#include "act/KeyChord.h"

namespace qvlist {

// Done once the control's thread has taken every stroke, by the deadline:
// later is TimedOut, a hung thread included. The control gone before the
// last chord is a failure saying how many were pressed.
ActionOutcome KeysToControl(HWND control, const KeyChords& chords, const Deadline& deadline);

}  // namespace qvlist

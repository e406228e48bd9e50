// /keys to a window, in front: the window is made the foreground window (as
// /activate does), then each chord is typed with the platform's input. Before
// each chord the window in front must still be the picked one or a window
// of its thread it owns (a dialog it opened): otherwise nothing more is
// typed, so no key ever goes to another program or another of its windows. A modifier the user holds down would
// change what is pressed: each chord waits until none is held.
#pragma once

#include <windows.h>

#include <vector>

#include "act/ActOnWindow.h"
#include "act/KeyChord.h"

namespace qvlist {

// Done once every chord was typed and the window's thread has taken it, by
// the deadline: later, or not in front by then, is TimedOut. The foreground window changed, or a modifier still held at the
// deadline, is a failure saying how many chords were pressed.
ActionOutcome KeysToWindow(HWND window, const KeyChords& chords, const Deadline& deadline);

// Each window in turn, since only one can be in front, each within what
// the ones before it left.
std::vector<ActionOutcome> KeysToWindows(const std::vector<HWND>& windows, const KeyChords& chords, const Deadline& deadline);

}  // namespace qvlist

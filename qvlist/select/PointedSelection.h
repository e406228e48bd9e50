// The window a selection points at (/point, /pointer, /pick), found before
// any window is picked.
#pragma once

#include "Deadline.h"
#include "select/Selection.h"

namespace qvlist {

// Sets selection.pointed (none: nothing there, or off every screen) and
// selection.point to the point it was found at, and returns 0. /pick says
// what it waits for on standard error, and ends without a click as the
// exit code: 3 cancelled (Esc, a right click, Ctrl+C; nothing pointed at),
// 5 the deadline passed (said on standard error).
int FindPointedWindow(Selection& selection, const Deadline& deadline);

}  // namespace qvlist

// Whether a window's thread has handled every message posted to it so far
// (typed characters, keys) and the input in its queue. A round trip proves
// less than it seems: a thread takes the messages sent to it before those
// posted, so it answers while posted keys still wait. It paints only once
// nothing posted and no input waits, so a pixel of the window is made to
// need painting, and once it is painted, all that was posted before it has
// been handled.
#pragma once

#include <windows.h>

#include "act/RoundTrip.h"
#include "Deadline.h"

namespace qvlist {

// Answered once all is handled; Late when the deadline passes first (a hung
// thread included). A window that is never painted (hidden, or in a
// minimized window) gets two round trips, as near as the platform lets us
// come. A program that paints within its handling of the keys (UpdateWindow)
// can end the wait early.
Answer PostedTaken(HWND window, const Deadline& deadline);

}  // namespace qvlist

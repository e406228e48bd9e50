// A message sent to a window's thread and answered, with a time limit that
// gives up on a hung thread: the thread has come back to its message loop.
// Sent messages are taken before posted ones and input, so an answer says
// nothing of what was posted before it (act/PostedTaken.h does).
#pragma once

#include <windows.h>

#include "Deadline.h"

namespace qvlist {

enum class Answer { Answered, Gone, Late, Refused };

// WM_NULL, which every window answers doing nothing; Late once the deadline
// has passed or the thread is hung; Refused: the platform would not send it,
// GetLastError saying why.
Answer RoundTrip(HWND window, const Deadline& deadline);

// A millisecond for a thread that has just answered to get from the sent
// messages waiting to the others: a message sent at once would be waiting
// already, and be taken first.
void Breath();

}  // namespace qvlist

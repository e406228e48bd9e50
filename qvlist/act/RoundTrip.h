// A message sent to a window's thread and answered, with a time limit that
// gives up on a hung thread: the thread has come back to its message loop.
// Sent messages are taken before posted ones, so two round trips after a
// post mean the thread has taken the posted message and handled it.
#pragma once

#include <windows.h>

namespace qvlist {

enum class Answer { Answered, Gone, Late };

// WM_NULL, which every window answers doing nothing; Late once the deadline
// (NowMs's clock) has passed or the thread is hung.
Answer RoundTrip(HWND window, double deadline);

}  // namespace qvlist

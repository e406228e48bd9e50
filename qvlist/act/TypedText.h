// Text typed into a control without a key pressed: one WM_CHAR posted for
// each UTF-16 unit, a pair's two halves in turn, as the keyboard types
// them, and a CR LF pair as the one CR that Enter types. A thread's queue
// holds only so many posted messages (10,000 by default): while the
// control's is full, the rest waits for the program to take some, until the
// deadline, so a long text arrives whole or the run says how far it got.
#pragma once

#include <windows.h>

#include <string>

#include "act/ActOnWindow.h"

namespace qvlist {

using PostFunction = BOOL(WINAPI*)(HWND, UINT, WPARAM, LPARAM);

// Done once every character is posted; TimedOut when the queue had no room
// for the rest by the deadline, why telling how many
// characters were typed; Failed when the platform refused a post for
// another reason. `post` is PostMessageW but where a test stands in for a
// full queue, which the platform under test may not limit.
ActionOutcome PostTypedText(HWND control, const std::wstring& text, const Deadline& deadline,
                            PostFunction post = PostMessageW);

}  // namespace qvlist

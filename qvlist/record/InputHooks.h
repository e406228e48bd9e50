// The user's clicks and keys, seen by low-level hooks before any program
// gets them, each handed on with what it went to.
#pragma once

#include <windows.h>

#include <functional>

#include "record/InputEvent.h"

namespace qvlist {

enum class InputEnd { Paused, Stopped, TimedOut };

// Hooks the mouse and keyboard on the calling thread, which takes its
// messages here until Pause is pressed (which no program gets), stop is
// set, or timeoutMs passes (0: no limit). Each left button press and
// release and each key press goes to `take` on a thread of its own, in
// order; a press waits for `take` to be done with it (a moment at most, as
// the platform's hook time limit allows), so what it reads is as the press
// found it. Input injected by programs, this process's own windows and
// its console are left out. Throws if it cannot hook; take's exceptions
// go to `failed`, and the recording goes on. `hooked` is called once the
// hooks see every press.
InputEnd WatchInput(const std::function<void(const InputEvent&)>& take,
                    const std::function<void(const char* what)>& failed, const std::function<void()>& hooked,
                    HANDLE stop, DWORD timeoutMs);

}  // namespace qvlist

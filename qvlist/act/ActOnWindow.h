// One action on one window, never waiting on the window's program: the
// platform is asked with calls that post or return at once, then the
// window's state is watched until it shows the action done or the time is
// up. A hung program costs the timeout, no more. Activation asks the
// platform's SetForegroundWindow alone: where its foreground lock refuses,
// that refusal is the outcome, never worked around.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "act/WindowAction.h"
#include "Deadline.h"
#include "WindowRefusal.h"

namespace qvlist {

struct ActionOutcome {
    enum class Result { Done, Failed, TimedOut };
    Result result = Result::Done;
    // Failed: the window gone, no rights, the platform's refusal; TimedOut:
    // how far it got, where that is told.
    WindowRefusal why;

    // Why it failed, for a line about the window; empty otherwise.
    std::string Reason() const { return RefusalText(why); }
};

// A call on the window (or control) failed: why, from the last error it
// left (the window gone, no rights, or the platform's message naming the
// call).
WindowRefusal RefusalOfLastError(HWND window, const char* call);

// For /close a window that is gone is done; for the others it is a failure.
ActionOutcome ActOnWindow(HWND window, const WindowAction& action, double timeoutMs);

// The same action on each window, outcomes in their order, all settled by
// the deadline. All are asked at once and watched together;
// activation alone goes one window after another, since only one can be in
// front, each within what the windows before it left.
std::vector<ActionOutcome> ActOnWindows(const std::vector<HWND>& windows, const WindowAction& action,
                                        const Deadline& deadline);

}  // namespace qvlist

// /wait and /waitclose: waiting until a window matches the selection, or
// until none does, at the watch's pace; creation events are taken as they
// arrive, so a window that lives less than one interval is still caught.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "Deadline.h"

namespace qvlist {

// Which of these top-level windows match now. Asked about the whole desktop
// at the watch's pace, and at once about the windows the platform reports
// created, while they live.
using WindowMatcher = std::function<std::vector<HWND>(const std::vector<HWND>& candidates)>;

enum class WaitGoal { Appear, Disappear };

struct WaitOutcome {
    enum class Result { Met, TimedOut, Stopped };
    Result result = Result::Met;
    // Appear: what the matcher gave when it was met; when a creation event
    // met it, the windows just created alone (they may be gone already).
    std::vector<HWND> found;
};

// stop: an event that ends the wait when signalled (StopSignal's).
WaitOutcome WaitForWindows(const WindowMatcher& matching, WaitGoal goal, const Deadline& deadline, HANDLE stop,
                           double intervalMs);

}  // namespace qvlist

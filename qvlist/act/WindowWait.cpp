#include "act/WindowWait.h"

#include <algorithm>

#include "Milliseconds.h"
#include "watch/CreationEvents.h"
#include "watch/WatchPace.h"
#include "WindowReport.h"

namespace qvlist {

namespace {

using Result = WaitOutcome::Result;

// The reported windows still alive and top-level.
std::vector<HWND> LivingTopLevel(const std::vector<HWND>& reported) {
    std::vector<HWND> windows;
    const HWND desktop = GetDesktopWindow();
    for (const HWND window : reported)
        if (IsWindow(window) && GetAncestor(window, GA_PARENT) == desktop) windows.push_back(window);
    return windows;
}

}  // namespace

WaitOutcome WaitForWindows(const WindowMatcher& matching, WaitGoal goal, const Deadline& deadline, HANDLE stop,
                           double intervalMs) {
    CreationEvents creations;  // before the first look, so no window falls between
    double nextCompare = NowMs();
    for (;;) {
        // Only a window that appears can meet the goal between two looks.
        const std::vector<HWND> created = LivingTopLevel(creations.Take());
        if (goal == WaitGoal::Appear && !created.empty()) {
            std::vector<HWND> found = matching(created);
            if (!found.empty()) return {Result::Met, std::move(found)};
        }
        const double now = NowMs();
        if (now >= nextCompare) {
            std::vector<HWND> found = matching(EnumerateWindowHandles());
            if (goal == WaitGoal::Appear && !found.empty()) return {Result::Met, std::move(found)};
            if (goal == WaitGoal::Disappear && found.empty()) return {Result::Met, {}};
            nextCompare = NextComparison(now, intervalMs, NowMs() - now);
        }
        if (deadline.Passed()) return {Result::TimedOut, {}};
        if (WaitUntil(std::min(nextCompare, deadline.AtMs()), stop, creations) == Woken::Stop)
            return {Result::Stopped, {}};
    }
}

}  // namespace qvlist

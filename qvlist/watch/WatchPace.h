// The pace at which qvlist looks at the desktop while it watches or waits:
// the comparison at most every interval, and less often where it is slow;
// creation events from the hook taken at once, as they arrive.
#pragma once

#include <windows.h>

#include "watch/CreationEvents.h"

namespace qvlist {

enum class Woken { Stop, Time, Created };

// Runs the hook's deliveries until the time comes, a window is created (it
// may not live long) or one of the stops is signalled.
Woken WaitUntil(double when, const HANDLE* stops, DWORD count, const CreationEvents& creations);
inline Woken WaitUntil(double when, HANDLE stop, const CreationEvents& creations) {
    return WaitUntil(when, &stop, 1, creations);
}

// When the next comparison is due after one that started at `start` and
// took `cost` ms: at most this share of the time goes to comparing, so where
// one takes long (thousands of windows, each query a round trip to a slow
// window server) the next waits longer than the interval.
double NextComparison(double start, double intervalMs, double cost);

}  // namespace qvlist

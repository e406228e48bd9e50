// The loop every watch runs: the hook's creations taken as they come, the
// desktop compared at its pace, until /for has passed or a stop is asked.
// What the watch does with the changes is the caller's.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

#include "output/OutputSink.h"
#include "watch/CreationEvents.h"
#include "watch/DesktopWatch.h"
#include "watch/WatchTiming.h"

namespace qvlist {

struct WatchLoop {
    DesktopWatch& watch;  // started: its first look taken
    CreationEvents& creations;
    const WatchTiming& timing;
    std::vector<HANDLE> stops;  // any of them signalled ends the loop
    bool foreground = false;    // a foreground event at each tick
    OutputSink* warnings = nullptr;
    // The latest time the next wake may come at, where the caller has work
    // due sooner than the interval; negative: none.
    std::function<double()> wakeBy;
    // The changes since the last wake, in order, and whether this wake was
    // the interval's tick.
    std::function<void(const std::vector<WindowEvent>& events, bool tick)> changes;

    // Returns when /for has passed or a stop is signalled.
    void Run();
};

}  // namespace qvlist

// qvlist /watch: a line for every change of the desktop's top-level windows,
// as it happens, until stopped.
#pragma once

#include "list/ListFormat.h"
#include "output/OutputSink.h"
#include "select/Selection.h"

namespace qvlist {

// How often the watch, and a wait, look at the desktop.
constexpr unsigned kDefaultIntervalMs = 100;
constexpr unsigned kMinIntervalMs = 10;

struct WatchTiming {
    double forSeconds = 0;                     // /for: 0 watches until stopped
    unsigned intervalMs = kDefaultIntervalMs;  // /interval: at least kMinIntervalMs
};

// Returns when /for has passed or Ctrl+C, Ctrl+Break or the console's
// closing asks it to; throws when a line cannot be written. What it cannot
// see for a while (the window list failing) it says once on warnings,
// standard error when none is given.
void Watch(const Selection& selection, const ListFormat& format, const WatchTiming& timing, OutputSink& sink,
           OutputSink* warnings = nullptr);

}  // namespace qvlist

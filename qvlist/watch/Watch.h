// qvlist /watch: a line for every change of the desktop's top-level windows,
// as it happens, until stopped.
#pragma once

#include "list/ListFormat.h"
#include "output/OutputSink.h"
#include "select/Selection.h"
#include "watch/WatchTiming.h"

namespace qvlist {

// Returns when /for has passed or Ctrl+C, Ctrl+Break or the console's
// closing asks it to; throws when a line cannot be written. What it cannot
// see for a while (the window list failing) it says once on warnings,
// standard error when none is given.
void Watch(const Selection& selection, const ListFormat& format, const WatchTiming& timing, OutputSink& sink,
           OutputSink* warnings = nullptr);

}  // namespace qvlist

// qvlist /watch with an action: the watch's look at the desktop, and each
// rule's window action done once on every window that comes to match it
// (those there at the start too); a control action in each such window each
// time a control comes to match, for as long as the window lives (/once:
// once, as a window action); a line for each action done or failed.
#pragma once

#include <windows.h>

#include <vector>

#include "list/ListFormat.h"
#include "output/OutputSink.h"
#include "rules/Rule.h"
#include "watch/Watch.h"

namespace qvlist {

// How long a thread may take to answer for a control's text while the
// watch acts: a hung program holds the others up no longer than this, once.
constexpr double kWatchAnswerLimitMs = 250;

// Returns when /for has passed, Ctrl+C asks it to or alsoStop is
// signalled; throws when a line cannot be written.
void WatchRules(std::vector<Rule>& rules, const ListFormat& format, const WatchTiming& timing, OutputSink& sink,
                OutputSink* warnings = nullptr, HANDLE alsoStop = nullptr);

}  // namespace qvlist

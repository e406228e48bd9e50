// The windows a selection picks, as records: the windows the list shows, in
// its order, each with the facts asked for.
#pragma once

#include <windows.h>

#include <vector>

#include "select/Selection.h"
#include "WindowFacts.h"

namespace qvlist {

// Every top-level window the selection picks (with no condition given, all
// the list shows: untitled ones only with /empty), each with at
// least the facts named by `facts` and its class and title, in the reading's
// encoding. Sorted by the report's line ("title : class") with the locale
// comparison of the reading's width; equal lines by handle, ascending: the
// report's order. A window that dies while it is read is left out.
std::vector<WindowFacts> SelectWindows(const Selection& selection, Reading reading, unsigned facts);

// The same among these top-level windows alone, read by the caller's reader
// (of the same reading), so a wait that looks again and again keeps one.
std::vector<WindowFacts> SelectAmong(const std::vector<HWND>& candidates, const Selection& selection,
                                     Reading reading, unsigned facts, WindowFactsReader& reader);

}  // namespace qvlist

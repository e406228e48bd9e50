// Which windows the watch has written about, so that a window's lines begin
// with opened and end with closed. A window read while still untitled (many
// programs name theirs a moment after making it) gives no line without
// /empty; when its first line would be retitled, shown, hidden or
// foreground, opened is written instead (before foreground); a window never
// written about gives no closed line.
#pragma once

#include <windows.h>

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "DesktopWatch.h"

namespace qvlist {

class ReportedWindows {
public:
    // includeUntitled: /empty, an untitled window's events are written too.
    explicit ReportedWindows(bool includeUntitled) : includeUntitled_(includeUntitled) {}

    // The first look's windows, as if their opened lines had been written.
    void Start(const std::unordered_map<HWND, WatchedWindow>& windows);
    // The events that give lines, in their order.
    std::vector<WindowEvent> Lines(const std::vector<WindowEvent>& events);

private:
    bool Shown(const WatchedWindow& w) const { return includeUntitled_ || !w.title.empty(); }

    bool includeUntitled_;
    std::unordered_set<HWND> reported_;
};

}  // namespace qvlist

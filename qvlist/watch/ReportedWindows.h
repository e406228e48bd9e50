// Which windows the watch has written about, so that a window's lines begin
// with opened and end with closed. Only windows wanted at the moment of the
// event give lines: a window read while still untitled (many programs name
// theirs a moment after making it) is not wanted without /empty; when its
// first line would be retitled, shown, hidden or foreground, opened is
// written instead (before foreground). A window written about gets its
// closed line whatever it was last seen as; one never written about, none.
#pragma once

#include <windows.h>

#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "watch/DesktopWatch.h"

namespace qvlist {

class ReportedWindows {
public:
    // wanted: whether a window's events are written, as the window is at the
    // event: /empty and the selection.
    explicit ReportedWindows(std::function<bool(const WatchedWindow&)> wanted) : wanted_(std::move(wanted)) {}

    // The first look's windows, as if their opened lines had been written.
    void Start(const std::unordered_map<HWND, WatchedWindow>& windows);
    // The events that give lines, in their order.
    std::vector<WindowEvent> Lines(const std::vector<WindowEvent>& events);

private:
    std::function<bool(const WatchedWindow&)> wanted_;
    std::unordered_set<HWND> reported_;
};

}  // namespace qvlist

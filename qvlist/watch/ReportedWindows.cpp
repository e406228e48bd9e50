#include "watch/ReportedWindows.h"

#include <cstring>

namespace qvlist {

void ReportedWindows::Start(const std::unordered_map<HWND, WatchedWindow>& windows) {
    reported_.clear();
    for (const auto& [handle, w] : windows)
        if (wanted_(w)) reported_.insert(handle);
}

std::vector<WindowEvent> ReportedWindows::Lines(const std::vector<WindowEvent>& events) {
    std::vector<WindowEvent> lines;
    for (const WindowEvent& e : events) {
        if (std::strcmp(e.name, "closed") == 0) {
            if (reported_.erase(e.handle)) lines.push_back(e);
            continue;
        }
        if (!wanted_(e.window)) continue;
        if (reported_.insert(e.handle).second && std::strcmp(e.name, "opened") != 0) {
            lines.push_back({"opened", e.handle, e.window});
            if (std::strcmp(e.name, "foreground") != 0) continue;
        }
        lines.push_back(e);
    }
    return lines;
}

}  // namespace qvlist

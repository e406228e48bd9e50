#include "DesktopWatch.h"

#include <unordered_set>

#include "WindowReport.h"

namespace qvlist {

namespace {

// A top-level window's own style says whether it is shown; 0 once it is gone.
LONG Style(HWND window) { return GetWindowLongW(window, GWL_STYLE); }

constexpr unsigned kWatchedFacts = kFactClass | kFactTitle | kFactStyle | kFactProcess | kFactImage;
constexpr unsigned kChangingFacts = kFactStyle | kFactExStyle | kFactOwner | kFactHung | kFactCloaked | kFactFrame;

}  // namespace

bool DesktopWatch::Read(HWND window, WatchedWindow& w) {
    w = WatchedWindow();
    w.handle = window;
    return reader_.Complete(w, kWatchedFacts | facts_);
}

bool DesktopWatch::Refresh(WatchedWindow& w) {
    if (facts_ == 0) return true;
    w.read &= ~kChangingFacts;
    return reader_.Complete(w, kWatchedFacts | facts_);
}

void DesktopWatch::Start() {
    known_.clear();
    reader_.Forget();
    for (const HWND window : EnumerateWindowHandles()) {
        WatchedWindow w;
        if (Read(window, w)) known_.emplace(window, std::move(w));
    }
    foreground_ = GetForegroundWindow();
}

WatchedWindow* DesktopWatch::Known(HWND window, std::vector<WindowEvent>& events) {
    const auto found = known_.find(window);
    if (found != known_.end()) return &found->second;
    WatchedWindow w;
    if (!Read(window, w)) return nullptr;
    events.push_back({"opened", window, w});
    return &known_.emplace(window, std::move(w)).first->second;
}

void DesktopWatch::Compare(std::vector<WindowEvent>& events) {
    // Processes may have ended since the last look and their ids gone to others.
    reader_.Forget();
    const std::vector<HWND> windows = EnumerateWindowHandles();
    for (const HWND window : windows) {
        if (known_.count(window) == 0) {
            Known(window, events);
            continue;
        }
        WatchedWindow& w = known_[window];
        const LONG style = Style(window);
        const std::string title = ReadTitleBytes(window, reading_);
        // Gone since the enumeration: the next look reports it closed.
        if ((style == 0 || title.empty()) && !IsWindow(window)) continue;
        const bool visible = (style & WS_VISIBLE) != 0;
        if (title == w.title && visible == w.visible) continue;
        const bool retitled = title != w.title, shown = visible != w.visible;
        w.title = title;
        if (!Refresh(w)) continue;
        w.visible = visible;  // as the events say, whatever happened since
        if (retitled) events.push_back({"retitled", window, w});
        if (shown) events.push_back({visible ? "shown" : "hidden", window, w});
    }
    const std::unordered_set<HWND> present(windows.begin(), windows.end());
    for (auto it = known_.begin(); it != known_.end();) {
        if (present.count(it->first)) {
            ++it;
            continue;
        }
        events.push_back({"closed", it->first, std::move(it->second)});
        it = known_.erase(it);
    }
}

void DesktopWatch::Created(HWND window, std::vector<WindowEvent>& events) {
    reader_.Forget();
    if (known_.count(window) || GetAncestor(window, GA_PARENT) != GetDesktopWindow()) return;
    Known(window, events);
}

void DesktopWatch::CheckForeground(std::vector<WindowEvent>& events) {
    const HWND window = GetForegroundWindow();
    if (window == foreground_) return;
    foreground_ = window;
    if (!window) return;
    reader_.Forget();
    WatchedWindow* w = Known(window, events);
    if (w && Refresh(*w)) events.push_back({"foreground", window, *w});
}

}  // namespace qvlist

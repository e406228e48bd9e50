#include "watch/DesktopWatch.h"

#include <unordered_set>

#include "WindowReport.h"

namespace qvlist {

namespace {

// A top-level window's own style says whether it is shown; 0 once it is gone.
LONG Style(HWND window) { return GetWindowLongW(window, GWL_STYLE); }

constexpr unsigned kWatchedFacts = kFactClass | kFactTitle | kFactStyle | kFactProcess | kFactImage;

}  // namespace

bool DesktopWatch::Read(HWND window, WatchedWindow& w) {
    w = WatchedWindow();
    w.handle = window;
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
    if (found != known_.end())
        return ReadAgain(window, found->second, events) == Reread::Gone ? nullptr : &found->second;
    WatchedWindow w;
    if (!Read(window, w)) return nullptr;
    events.push_back({"opened", window, w});
    return &known_.emplace(window, std::move(w)).first->second;
}

DesktopWatch::Reread DesktopWatch::ReadAgain(HWND window, WatchedWindow& w, std::vector<WindowEvent>& events) {
    WatchedWindow now;
    if (!Read(window, now)) return Reread::Gone;
    if (now.processId == w.processId && now.className == w.className) {
        now.title = std::move(w.title);
        now.visible = w.visible;
        w = std::move(now);
        return Reread::Same;
    }
    events.push_back({"closed", window, std::move(w)});
    w = std::move(now);
    events.push_back({"opened", window, w});
    return Reread::Reused;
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
        const bool retitled = title != w.title, shown = visible != w.visible;
        if (!retitled && !shown) continue;
        // A change may be a new window under an old handle: no line of it under the dead one's name.
        if (ReadAgain(window, w, events) != Reread::Same) continue;
        w.title = title;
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
    if (GetAncestor(window, GA_PARENT) != GetDesktopWindow()) return;
    Known(window, events);
}

void DesktopWatch::CheckForeground(std::vector<WindowEvent>& events) {
    const HWND window = GetForegroundWindow();
    if (window == foreground_) return;
    foreground_ = window;
    if (!window) return;
    reader_.Forget();
    if (const WatchedWindow* w = Known(window, events)) events.push_back({"foreground", window, *w});
}

}  // namespace qvlist

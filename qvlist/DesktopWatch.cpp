#include "DesktopWatch.h"

#include <unordered_set>

#include "ProcessImage.h"
#include "TextCodes.h"
#include "WindowReport.h"

namespace qvlist {

namespace {

// A top-level window's own style says whether it is shown; 0 once it is gone.
LONG Style(HWND window) { return GetWindowLongW(window, GWL_STYLE); }

}  // namespace

bool DesktopWatch::Read(HWND window, WatchedWindow& w) const {
    const WindowText<char> text = ReadWindowBytes(window, reading_);
    const LONG style = Style(window);
    w.processId = WindowProcessId(window);
    if (w.processId == 0 || !IsWindow(window)) return false;
    w.className = text.className;
    w.title = text.title;
    w.visible = (style & WS_VISIBLE) != 0;
    w.image = Narrow(ProcessImageName(w.processId), reading_ == Reading::Wide ? CP_UTF8 : CP_ACP);
    return true;
}

void DesktopWatch::Start() {
    known_.clear();
    for (const HWND window : EnumerateWindowHandles()) {
        WatchedWindow w;
        if (Read(window, w)) known_.emplace(window, std::move(w));
    }
    foreground_ = GetForegroundWindow();
}

WatchedWindow* DesktopWatch::Known(HWND window, std::vector<WindowEvent>& events) {
    const auto found = known_.find(window);
    if (found != known_.end()) {
        Reused(window, found->second, events);
        return &found->second;
    }
    WatchedWindow w;
    if (!Read(window, w)) return nullptr;
    events.push_back({"opened", window, w});
    return &known_.emplace(window, std::move(w)).first->second;
}

bool DesktopWatch::Reused(HWND window, WatchedWindow& w, std::vector<WindowEvent>& events) const {
    WatchedWindow now;
    if (!Read(window, now) || (now.processId == w.processId && now.className == w.className)) return false;
    events.push_back({"closed", window, std::move(w)});
    w = std::move(now);
    events.push_back({"opened", window, w});
    return true;
}

void DesktopWatch::Compare(std::vector<WindowEvent>& events) {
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
        // A change may be a new window under an old handle: no line of it under the dead one's name.
        if ((title != w.title || ((style & WS_VISIBLE) != 0) != w.visible) && Reused(window, w, events)) continue;
        if (title != w.title) {
            w.title = title;
            events.push_back({"retitled", window, w});
        }
        const bool visible = (style & WS_VISIBLE) != 0;
        if (visible != w.visible) {
            w.visible = visible;
            events.push_back({visible ? "shown" : "hidden", window, w});
        }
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
    if (GetAncestor(window, GA_PARENT) != GetDesktopWindow()) return;
    Known(window, events);
}

void DesktopWatch::CheckForeground(std::vector<WindowEvent>& events) {
    const HWND window = GetForegroundWindow();
    if (window == foreground_) return;
    foreground_ = window;
    if (!window) return;
    if (const WatchedWindow* w = Known(window, events)) events.push_back({"foreground", window, *w});
}

}  // namespace qvlist

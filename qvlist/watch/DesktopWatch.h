// The desktop's top-level windows compared with the last look: which were
// opened, closed, retitled, shown or hidden since, and which window is in
// the foreground.
#pragma once

#include <windows.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "WindowFacts.h"
#include "WindowReading.h"

namespace qvlist {

// What the watch knows of a window: at least its class, title, style,
// process and image, in the reading's encoding.
using WatchedWindow = WindowFacts;

struct WindowEvent {
    const char* name;  // opened, closed, retitled, shown, hidden, foreground
    HWND handle;
    WatchedWindow window;  // as it is now; for closed, as it was last seen
};

class DesktopWatch {
public:
    // facts: the WindowFact bits wanted beyond the watch's own, read afresh
    // for every event but closed.
    explicit DesktopWatch(Reading reading, unsigned facts = 0) : reading_(reading), reader_(reading), facts_(facts) {}

    // The first look: what is there now gives no event.
    void Start();
    // Every window compared with the last look.
    void Compare(std::vector<WindowEvent>& events);
    // A window the platform reported created: opened at once if top-level.
    // A handle already known whose process or class changed names a new
    // window: the old one closed.
    void Created(HWND window, std::vector<WindowEvent>& events);
    // The foreground window, if it is another than at the last check.
    void CheckForeground(std::vector<WindowEvent>& events);
    // The windows as last seen.
    const std::unordered_map<HWND, WatchedWindow>& Windows() const { return known_; }

private:
    // False when the window is gone: it gives no line, least of all with
    // another window's text.
    bool Read(HWND window, WatchedWindow& w);
    // The window read afresh for an event, opened if it is new; nullptr when
    // it is gone.
    WatchedWindow* Known(HWND window, std::vector<WindowEvent>& events);
    enum class Reread { Gone, Same, Reused };
    // A known window read again for an event. Reused: the handle now names a
    // window of another process or class, closed for the old one, opened for
    // the new, which takes w's place. Same: w takes the facts just read but
    // keeps the title and visibility of the last comparison, the only one
    // that tells their change.
    Reread ReadAgain(HWND window, WatchedWindow& w, std::vector<WindowEvent>& events);

    Reading reading_;
    WindowFactsReader reader_;
    unsigned facts_;
    std::unordered_map<HWND, WatchedWindow> known_;
    HWND foreground_ = nullptr;
};

}  // namespace qvlist

/*
 * Runs the watch's wait-and-compare cycle: each wake takes the hook's creations first; when the
 * tick is due it compares the desktop at the pace NextComparison allows and adds a foreground
 * event; then it hands all gathered events to changes. The /for deadline, the caller's wakeBy and
 * the next tick decide when each wait ends.
 */
#include "watch/WatchLoop.h"

#include <algorithm>
#include <string>

#include "Milliseconds.h"
#include "output/Warning.h"
#include "watch/WatchPace.h"
#include "WindowEnumeration.h"

namespace qvlist {

void WatchLoop::Run() {
    const double interval = timing.intervalMs;
    const double start = NowMs();
    // -1 means no deadline; forSeconds 2 from a start at 1000 ms ends at 3000.
    const double end = timing.forSeconds > 0 ? start + timing.forSeconds * 1000.0 : -1;
    double nextTick = start + interval, nextCompare = nextTick;
    std::vector<WindowEvent> events;
    bool enumerationFailing = false;
    for (;;) {
        double wake = end >= 0 ? std::min(nextTick, end) : nextTick;
        if (wakeBy) {
            const double by = wakeBy();
            if (by >= 0) wake = std::min(wake, by);
        }
        const Woken woken = WaitUntil(wake, stops.data(), static_cast<DWORD>(stops.size()), creations);
        // Checked after every wake, not only on Woken::Time, so a stream of creations cannot run
        // past /for.
        if (woken == Woken::Stop || (end >= 0 && NowMs() >= end)) break;

        events.clear();
        for (const HWND window : creations.Take()) watch.Created(window, events);
        // Whatever woke the wait: a flood of creations must not hold the comparison off.
        const bool tick = NowMs() >= nextTick;
        if (tick) {
            const double now = NowMs();
            if (now >= nextCompare) {
                try {
                    watch.Compare(events);
                    enumerationFailing = false;
                } catch (const EnumerationFailed& e) {
                    // No list is no news: every window would read as closed.
                    if (!enumerationFailing) Warn(warnings, std::string(e.what()) + "; the watch keeps its last look");
                    enumerationFailing = true;
                }
                // Interval 100: a comparison that took 6 ms puts the next at now + 200 (6 / 0.03);
                // one that took 2 ms, at now + 100.
                nextCompare = NextComparison(now, interval, NowMs() - now);
            }
            if (foreground) watch.CheckForeground(events);
            // A late tick is not caught up with a backlog: due at 200, run at 450, interval 100,
            // the next is at 450.
            nextTick = std::max(nextTick + interval, NowMs());
        }
        // Called on every wake, with or without events.
        changes(events, tick);
    }
}

}  // namespace qvlist

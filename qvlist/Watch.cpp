#include "Watch.h"

#include <algorithm>
#include <vector>

#include "CreationEvents.h"
#include "DesktopWatch.h"
#include "Milliseconds.h"
#include "StopSignal.h"
#include "WatchLine.h"
#include "WatchPace.h"

namespace qvlist {

void Watch(const Options& options, OutputSink& sink) {
    StopSignal stop;
    CreationEvents creations;  // before the first look, so no window falls between
    DesktopWatch watch(options.utf8 ? Reading::Wide : Reading::Ansi);
    watch.Start();
    if (options.csv && sink.Empty()) sink.Write(WatchCsvHeader());

    const double interval = options.intervalMs;
    const double start = NowMs();
    const double end = options.forSeconds > 0 ? start + options.forSeconds * 1000.0 : -1;
    double nextTick = start + interval, nextCompare = nextTick;
    std::vector<WindowEvent> events;
    for (;;) {
        const double wake = end >= 0 ? std::min(nextTick, end) : nextTick;
        const Woken woken = WaitUntil(wake, stop.Event(), creations);
        if (woken == Woken::Stop || (end >= 0 && NowMs() >= end)) return;

        events.clear();
        for (const HWND window : creations.Take()) watch.Created(window, events);
        if (woken == Woken::Time) {
            const double now = NowMs();
            if (now >= nextCompare) {
                watch.Compare(events);
                nextCompare = NextComparison(now, interval, NowMs() - now);
            }
            watch.CheckForeground(events);
            nextTick = std::max(nextTick + interval, NowMs());
        }

        SYSTEMTIME time;
        GetLocalTime(&time);
        for (const WindowEvent& e : events)
            if (options.empty || !e.window.title.empty()) sink.Write(WatchLine(time, e, options.csv));
    }
}

}  // namespace qvlist

#include "Watch.h"

#include <algorithm>
#include <vector>

#include "CreationEvents.h"
#include "DesktopWatch.h"
#include "Milliseconds.h"
#include "Selection.h"
#include "StopSignal.h"
#include "WatchLine.h"
#include "WatchPace.h"

namespace qvlist {

void Watch(const Options& options, OutputSink& sink) {
    StopSignal stop;
    CreationEvents creations;  // before the first look, so no window falls between
    const Reading reading = options.utf8 || options.json ? Reading::Wide : Reading::Ansi;
    // With /fields or /json each event carries the fields; otherwise the line's own.
    const bool records = options.json || !options.fields.empty();
    const std::vector<Field>& fields = !options.fields.empty() ? options.fields : AllFields();
    DesktopWatch watch(reading, options.selection.Facts() | (records ? FactsOf(fields) : 0));
    watch.Start();
    if (options.csv && sink.Empty()) sink.Write(records ? WatchFieldsHeader(fields) : WatchCsvHeader());
    // Every fact the selection looks at is read with the event: this reader asks nothing.
    WindowFactsReader noQueries(reading);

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
        const HWND foreground = options.selection.foreground && !events.empty() ? GetForegroundWindow() : nullptr;
        for (WindowEvent& e : events) {
            if (!Picks(options.selection, options.empty, foreground, reading, noQueries, e.window)) continue;
            sink.Write(records ? WatchRecord(time, e, fields, options.json) : WatchLine(time, e, options.csv));
        }
    }
}

}  // namespace qvlist

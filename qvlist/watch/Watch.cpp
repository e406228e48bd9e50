#include "watch/Watch.h"

#include <algorithm>
#include <vector>

#include "Milliseconds.h"
#include "output/ControlCharacters.h"
#include "output/StopSignal.h"
#include "output/Warning.h"
#include "select/Selection.h"
#include "watch/CreationEvents.h"
#include "watch/DesktopWatch.h"
#include "watch/ReportedWindows.h"
#include "watch/WatchLine.h"
#include "watch/WatchPace.h"
#include "WindowReport.h"

namespace qvlist {

namespace {

}  // namespace

void Watch(const Selection& selection, const ListFormat& format, const WatchTiming& timing, OutputSink& sink,
           OutputSink* warnings) {
    StopSignal stop;
    CreationEvents creations;  // before the first look, so no window falls between
    const Reading reading = format.NameReading();
    // With /fields or /json each event carries the fields; otherwise the line's own.
    const bool records = format.json || !format.fields.empty();
    const std::vector<Field>& fields = !format.fields.empty() ? format.fields : AllFields();
    DesktopWatch watch(reading, selection.Facts() | (records ? FactsOf(fields) : 0));
    watch.Start();
    // Every fact the selection looks at is read with the event: this reader asks nothing.
    WindowFactsReader noQueries(reading);
    HWND foreground = selection.foreground ? GetForegroundWindow() : nullptr;
    ReportedWindows reported([&](const WatchedWindow& w) {
        WatchedWindow read = w;
        return Picks(selection, foreground, reading, noQueries, read);
    });
    reported.Start(watch.Windows());
    if (format.csv) sink.Head(records ? WatchFieldsHeader(fields) : WatchCsvHeader());

    const double interval = timing.intervalMs;
    const double start = NowMs();
    const double end = timing.forSeconds > 0 ? start + timing.forSeconds * 1000.0 : -1;
    double nextTick = start + interval, nextCompare = nextTick;
    std::vector<WindowEvent> events;
    bool enumerationFailing = false;
    for (;;) {
        const double wake = end >= 0 ? std::min(nextTick, end) : nextTick;
        const Woken woken = WaitUntil(wake, stop.Event(), creations);
        if (woken == Woken::Stop || (end >= 0 && NowMs() >= end)) break;

        events.clear();
        for (const HWND window : creations.Take()) watch.Created(window, events);
        // Whatever woke the wait: a flood of creations must not hold the comparison off.
        if (NowMs() >= nextTick) {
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
                nextCompare = NextComparison(now, interval, NowMs() - now);
            }
            watch.CheckForeground(events);
            nextTick = std::max(nextTick + interval, NowMs());
        }

        SYSTEMTIME time;
        GetLocalTime(&time);
        if (selection.foreground && !events.empty()) foreground = GetForegroundWindow();
        for (const WindowEvent& e : reported.Lines(events))
            sink.Write(records ? WatchRecord(time, e, fields, format.json) : WatchLine(time, e, format.csv));
    }
    sink.Finish();
}

}  // namespace qvlist

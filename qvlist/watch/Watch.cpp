#include "watch/Watch.h"

#include <vector>

#include "output/ControlCharacters.h"
#include "output/StopSignal.h"
#include "select/Selection.h"
#include "watch/CreationEvents.h"
#include "watch/DesktopWatch.h"
#include "watch/ReportedWindows.h"
#include "watch/WatchLine.h"
#include "watch/WatchLoop.h"

namespace qvlist {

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

    WatchLoop loop{watch, creations, timing, {stop.Event()}, true, warnings, {}, {}};
    loop.changes = [&](const std::vector<WindowEvent>& events, bool) {
        SYSTEMTIME time;
        GetLocalTime(&time);
        if (selection.foreground && !events.empty()) foreground = GetForegroundWindow();
        for (const WindowEvent& e : reported.Lines(events))
            sink.Write(records ? WatchRecord(time, e, fields, format.json) : WatchLine(time, e, format.csv));
    };
    loop.Run();
    sink.Finish();
}

}  // namespace qvlist

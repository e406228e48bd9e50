#include "Measurements.h"

#include <string>

#include "ClickParts.h"
#include "Median.h"
#include "Milliseconds.h"
#include "ProgramWindow.h"
#include "QvlistRuns.h"
#include "StartedProgram.h"
#include "WorkingSet.h"

namespace bench {

namespace {


// A click through the window system, timed until it has been handled.
double TimedClick(HWND button) {
    const double t = NowMs();
    drive::Click(button, 300000);
    return NowMs() - t;
}

// A fresh QuorVane.exe: its first click, a click with nothing changed since,
// and one after a few windows changed. Each is measured right beside what it
// is held to, so that both see the same load of a shared machine.
Outside ClickFromOutside(BareQueries& bare, Flood& flood, SIZE_T* peak) {
    Outside o;
    o.floor = MeasureFloor();
    StartedProgram p = Start(drive::ExeBesideThis("QuorVane.exe"), "TForm1");
    WaitForInputIdle(p.child->Process(), 30000);
    const HWND button = drive::FindControls(p.window).button;
    o.first = TimedClick(button);
    // The bare queries on both sides of the click, for the load can change
    // within a second.
    const double beforeAgain = bare.Run().first;
    o.again = TimedClick(button);
    o.bareAroundAgain = (beforeAgain + bare.Run().first) / 2;
    flood.Change();
    const double beforeChanged = bare.Run().first;
    o.changed = TimedClick(button);
    o.bareAroundChanged = (beforeChanged + bare.Run().first) / 2;
    if (peak) *peak = PeakWorkingSet(p.child->Process());
    Close(p);
    return o;
}

Level Medians(const std::vector<Sample>& runs) {
    Level l;
    // Every pass of the bare queries counts alike.
    std::vector<double> bares;
    for (const Sample& s : runs) bares.insert(bares.end(), {s.bare, s.outside.bareAroundAgain, s.outside.bareAroundChanged});
    l.bare = Median(bares);
    l.click = MedianOf(runs, [](const Sample& s) { return s.click; });
    l.parts.enumerateQuery = MedianOf(runs, [](const Sample& s) { return s.parts.enumerateQuery; });
    l.parts.formLines = MedianOf(runs, [](const Sample& s) { return s.parts.formLines; });
    l.parts.sort = MedianOf(runs, [](const Sample& s) { return s.parts.sort; });
    l.parts.fillMemo = MedianOf(runs, [](const Sample& s) { return s.parts.fillMemo; });
    l.parts.firstSort = MedianOf(runs, [](const Sample& s) { return s.parts.firstSort; });
    l.floor.queries = MedianOf(runs, [](const Sample& s) { return s.outside.floor.queries; });
    l.floor.setText = MedianOf(runs, [](const Sample& s) { return s.outside.floor.setText; });
    l.floorTotal = MedianOf(runs, [](const Sample& s) { return s.outside.floor.Total(); });
    l.outside.first = MedianOf(runs, [](const Sample& s) { return s.outside.first; });
    l.outside.repeated = MedianOf(runs, [](const Sample& s) { return s.outside.again; });
    l.outside.changed = MedianOf(runs, [](const Sample& s) { return s.outside.changed; });
    l.ratios.first = MedianOf(runs, [](const Sample& s) { return s.outside.first / s.outside.floor.Total(); });
    l.ratios.repeated = MedianOf(runs, [](const Sample& s) { return s.outside.again / s.outside.bareAroundAgain; });
    l.ratios.changed = MedianOf(runs, [](const Sample& s) { return s.outside.changed / s.outside.bareAroundChanged; });
    l.qvlist.plain = MedianOf(runs, [](const Sample& s) { return s.qvlist.plain; });
    l.qvlist.json = MedianOf(runs, [](const Sample& s) { return s.qvlist.json; });
    l.qvlist.picked = MedianOf(runs, [](const Sample& s) { return s.qvlist.picked; });
    l.jsonRatio = MedianOf(runs, [](const Sample& s) { return s.qvlist.json / s.qvlist.plain; });
    l.pickedRatio = MedianOf(runs, [](const Sample& s) { return s.qvlist.picked / s.qvlist.plain; });
    return l;
}

}  // namespace

StartUp MeasureStartUp(int runs) {
    const std::string quorvane = drive::ExeBesideThis("QuorVane.exe"), minimal = drive::ExeBesideThis("minimal_window.exe");
    std::vector<double> q, m;
    StartUp s;
    for (int run = 0; run <= runs; ++run) {  // run 0 warms up
        for (int which = 0; which < 2; ++which) {
            // Alternating order, so neither always follows the other's exit.
            const bool isQuorVane = (which == 0) == (run % 2 == 0);
            StartedProgram p = Start(isQuorVane ? quorvane : minimal, isQuorVane ? "TForm1" : "QvMinimal");
            if (run > 0) (isQuorVane ? q : m).push_back(p.startMs);
            (isQuorVane ? s.quorvanePeak : s.minimalPeak) = PeakWorkingSet(p.child->Process());
            Close(p);
        }
    }
    s.quorvane = Median(q);
    s.minimal = Median(m);
    return s;
}

Level MeasureLevel(int extra, int runs, TForm1& form, BareQueries& bare, Flood& flood, bool last, Memory& memory,
                   const std::string& marker) {
    std::vector<Sample> samples;
    Level warmUp;
    for (int run = 0; run <= runs; ++run) {  // run 0 warms up
        Sample s;
        s.outside = ClickFromOutside(bare, flood, run == runs && last ? &memory.quorvaneAfterClick : nullptr);
        const auto b = bare.Run();
        s.bare = b.first;
        s.click = TimeClick(form);
        if (run == 0 && last) memory.benchmarkAfterClick = PeakWorkingSet(GetCurrentProcess());
        const std::string memoText = run == 0 ? form.Memo1->Text() : std::string();
        vcl::TStringList lines;
        s.parts = TimePhases(form, lines);
        s.qvlist = TimeQvlist(marker, run);
        if (run == 0) {
            // The windows stay as they are, so the click and its pieces must
            // give the same report.
            warmUp.memoHoldsReport = memoText == lines.Text();
            warmUp.lines = lines.Count();
            warmUp.windows = b.second;
            continue;
        }
        samples.push_back(s);
    }
    Level level = Medians(samples);
    level.extra = extra;
    level.memoHoldsReport = warmUp.memoHoldsReport;
    level.lines = warmUp.lines;
    level.windows = warmUp.windows;
    return level;
}

}  // namespace bench

// Times QuorVane's window report against the platform queries it is made of,
// with 1,000, 5,000 and 10,000 extra hidden top-level windows: the real
// program's first click against the platform's floor, and its later clicks,
// with nothing or a few windows changed, against the bare queries; and its
// start-up against a minimal Win32 program. Prints a table with the owner's
// targets beside the figures; a missed target does not fail the run.
//   quorvane_benchmark [--runs N] [--levels 1000,5000,10000]
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Application.h"
#include "ChildProcess.h"
#include "Milliseconds.h"
#include "ProgramWindow.h"
#include "SortKeyCache.h"
#include "Unit1.h"

namespace {

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

SIZE_T PeakWorkingSet(HANDLE process) {
    PROCESS_MEMORY_COUNTERS c = {};
    c.cb = sizeof c;
    return GetProcessMemoryInfo(process, &c, sizeof c) ? c.PeakWorkingSetSize : 0;
}

// Hidden top-level windows in helper processes; one process may not own more
// than 10,000 window objects, so each helper keeps a share.
class Flood {
public:
    void GrowTo(int total) {
        const int kPerHelper = 2500;
        while (windows_ < total) {
            const int n = std::min(kPerHelper, total - windows_);
            auto helper = std::make_unique<drive::ChildProcess>(
                "\"" + drive::ExeBesideThis("window_flood.exe") + "\" " + std::to_string(n) + " " +
                std::to_string(helpers_.size() + 1));
            const std::string ready = helper->ReadLine(300000);
            if (ready != "ready " + std::to_string(n))
                throw std::runtime_error("window_flood made fewer windows than asked: " + ready);
            helpers_.push_back(std::move(helper));
            windows_ += n;
        }
    }
    // Two windows retitled, one closed, two opened, all titled.
    void Change() {
        helpers_.back()->Write("change\n");
        const std::string answer = helpers_.back()->ReadLine(60000);
        if (answer != "changed") throw std::runtime_error("window_flood did not change its windows: " + answer);
    }
    ~Flood() {
        for (auto& helper : helpers_) helper->CloseInput();  // all end together
        helpers_.clear();
    }

private:
    std::vector<std::unique_ptr<drive::ChildProcess>> helpers_;
    int windows_ = 0;
};

class BareQueries {
public:
    BareQueries() : child_("\"" + drive::ExeBesideThis("bare_queries.exe") + "\"") {}
    // Milliseconds for one pass over every window, and how many there were.
    std::pair<double, unsigned> Run() {
        child_.Write("run\n");
        const std::string answer = child_.ReadLine(300000);
        double us = 0;
        unsigned windows = 0;
        if (std::sscanf(answer.c_str(), "%lf %u", &us, &windows) != 2)
            throw std::runtime_error("bare_queries answered: " + answer);
        return {us / 1000.0, windows};
    }

private:
    drive::ChildProcess child_;
};

// The bare queries and one WM_SETTEXT of the report into a fresh, shown memo,
// in a process of its own started for the purpose.
struct Floor {
    double queries = 0, setText = 0;
    double Total() const { return queries + setText; }
};

Floor MeasureFloor() {
    drive::ChildProcess helper("\"" + drive::ExeBesideThis("platform_floor.exe") + "\"");
    const std::string answer = helper.ReadLine(300000);
    double queries = 0, setText = 0;
    unsigned lines = 0;
    if (std::sscanf(answer.c_str(), "%lf %lf %u", &queries, &setText, &lines) != 3)
        throw std::runtime_error("platform_floor answered: " + answer);
    return {queries / 1000.0, setText / 1000.0};
}

// The click's pieces, one by one so each can be timed: the report's as
// GatherWindowLines calls them; the memo filled anew, as a first click does
// (a later click's update is timed from outside).
struct Queried {
    NameBuffer<char> className;
    NameBuffer<char> title;
};

std::vector<Queried> EnumerateAndQuery() {
    const std::vector<HWND> windows = EnumerateWindowHandles();
    std::vector<Queried> queried(windows.size());
    for (std::size_t i = 0; i < windows.size(); ++i) ReadWindowA(windows[i], queried[i].className, queried[i].title);
    return queried;
}

void FormLines(const std::vector<Queried>& queried, bool includeUntitled, vcl::TStringList& lines) {
    for (const Queried& q : queried) {
        if (!includeUntitled && q.title[0] == '\0') continue;
        lines.Add(ReportLine(q.title, q.className));
    }
}

void FillMemo(TForm1& form, const vcl::TStringList& lines) {
    form.Memo1->Clear();
    form.Memo1->SetScrollBars(vcl::ssBoth);
    form.Memo1->Lines.AddStrings(lines);
}

struct Phases {
    double enumerateQuery, formLines, sort, fillMemo;
    double firstSort;  // the same lines with nothing learnt from a sort before
};

Phases TimePhases(TForm1& form, vcl::TStringList& lines) {
    Phases p;
    double t = NowMs();
    const std::vector<Queried> queried = EnumerateAndQuery();
    p.enumerateQuery = NowMs() - t;
    t = NowMs();
    FormLines(queried, form.CheckBox1->Checked(), lines);
    p.formLines = NowMs() - t;
    t = NowMs();
    lines.Sort();
    p.sort = NowMs() - t;
    const std::vector<std::string> strings(lines.begin(), lines.end());
    vcl::TSortKeyCache fresh;
    t = NowMs();
    fresh.Order(strings, GetUserDefaultLCID());
    p.firstSort = NowMs() - t;
    t = NowMs();
    FillMemo(form, lines);
    p.fillMemo = NowMs() - t;
    return p;
}

double TimeClick(TForm1& form) {
    const double t = NowMs();
    form.Button1Click(nullptr);
    return NowMs() - t;
}

// A program of ours with a main window, started and closed as a user would.
struct Program {
    std::unique_ptr<drive::ChildProcess> child;
    HWND window = nullptr;
    double startMs = 0;  // from CreateProcess to the window shown
};

HWND ShownWindow(DWORD processId, const char* className) {
    for (HWND w = nullptr; (w = FindWindowExA(nullptr, w, className, nullptr)) != nullptr;) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner == processId && IsWindowVisible(w)) return w;
    }
    return nullptr;
}

Program Start(const std::string& exe, const char* className) {
    Program p;
    const double t = NowMs();
    p.child = std::make_unique<drive::ChildProcess>("\"" + exe + "\"");
    // FindWindowEx filters by class in the window server: cheap to poll even
    // among thousands of windows.
    while (!(p.window = ShownWindow(p.child->Id(), className))) {
        if (WaitForSingleObject(p.child->Process(), 0) == WAIT_OBJECT_0)
            throw std::runtime_error(exe + " ended before showing its window");
        if (NowMs() - t > 60000) throw std::runtime_error(exe + " showed no window within 60 s");
        Sleep(1);
    }
    p.startMs = NowMs() - t;
    return p;
}

void Close(Program& p) {
    PostMessageA(p.window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(p.child->Process(), 30000) != WAIT_OBJECT_0)
        std::fprintf(stderr, "warning: a program did not end after WM_CLOSE\n");
    p.child.reset();
}

// QuorVane.exe, shown, clicked from another process as a user's tool would.
struct Clicks {
    double first = 0, repeated = 0, changed = 0;
};

struct Level {
    int extra = 0;
    unsigned windows = 0;
    std::size_t lines = 0;
    double bare = 0, click = 0;
    Phases parts = {};
    Floor floor;
    double floorTotal = 0;  // the median of the sums
    Clicks outside;
    // Medians of each run's ratio: a click against what was measured beside
    // it (first click / floor, the others / bare queries).
    Clicks ratios;
    bool memoHoldsReport = false;
};

struct StartUp {
    double quorvane = 0, minimal = 0;
    SIZE_T quorvanePeak = 0, minimalPeak = 0;
};

StartUp MeasureStartUp(int runs) {
    const std::string quorvane = drive::ExeBesideThis("QuorVane.exe"), minimal = drive::ExeBesideThis("minimal_window.exe");
    std::vector<double> q, m;
    StartUp s;
    for (int run = 0; run <= runs; ++run) {  // run 0 warms up
        for (int which = 0; which < 2; ++which) {
            // Alternating order, so neither always follows the other's exit.
            const bool isQuorVane = (which == 0) == (run % 2 == 0);
            Program p = Start(isQuorVane ? quorvane : minimal, isQuorVane ? "TForm1" : "QvMinimal");
            if (run > 0) (isQuorVane ? q : m).push_back(p.startMs);
            (isQuorVane ? s.quorvanePeak : s.minimalPeak) = PeakWorkingSet(p.child->Process());
            Close(p);
        }
    }
    s.quorvane = Median(q);
    s.minimal = Median(m);
    return s;
}

struct Memory {
    SIZE_T benchmarkLoaded = 0, benchmarkAfterClick = 0, quorvaneAfterClick = 0;
};

// A click through the window system, timed until it has been handled.
double TimedClick(HWND button) {
    const double t = NowMs();
    drive::Click(button, 300000);
    return NowMs() - t;
}

// A fresh QuorVane.exe: its first click, a click with nothing changed since,
// and one after a few windows changed. Each is measured right beside what it
// is held to, so that both see the same load of a shared machine.
struct Outside {
    Floor floor;
    double first = 0, again = 0, changed = 0;
    double bareAroundAgain = 0, bareAroundChanged = 0;
};

Outside ClickFromOutside(BareQueries& bare, Flood& flood, SIZE_T* peak) {
    Outside o;
    o.floor = MeasureFloor();
    Program p = Start(drive::ExeBesideThis("QuorVane.exe"), "TForm1");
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

Level MeasureLevel(int extra, int runs, TForm1& form, BareQueries& bare, Flood& flood, bool last, Memory& memory) {
    Level level;
    level.extra = extra;
    std::vector<double> bares, clicks, eq, fl, so, fs, fm, floorQueries, floorSetText, floors, first, again, changed,
        firstRatio, againRatio, changedRatio;
    for (int run = 0; run <= runs; ++run) {  // run 0 warms up
        const Outside o = ClickFromOutside(bare, flood, run == runs && last ? &memory.quorvaneAfterClick : nullptr);
        const auto b = bare.Run();
        const double click = TimeClick(form);
        if (run == 0 && last) memory.benchmarkAfterClick = PeakWorkingSet(GetCurrentProcess());
        const std::string memoText = run == 0 ? form.Memo1->Text() : std::string();
        vcl::TStringList lines;
        const Phases p = TimePhases(form, lines);
        if (run == 0) {
            // The windows stay as they are, so the click and its pieces must
            // give the same report.
            level.memoHoldsReport = memoText == lines.Text();
            level.lines = lines.Count();
            level.windows = b.second;
            continue;
        }
        bares.insert(bares.end(), {b.first, o.bareAroundAgain, o.bareAroundChanged});
        clicks.push_back(click);
        eq.push_back(p.enumerateQuery);
        fl.push_back(p.formLines);
        so.push_back(p.sort);
        fs.push_back(p.firstSort);
        fm.push_back(p.fillMemo);
        floorQueries.push_back(o.floor.queries);
        floorSetText.push_back(o.floor.setText);
        floors.push_back(o.floor.Total());
        first.push_back(o.first);
        again.push_back(o.again);
        changed.push_back(o.changed);
        firstRatio.push_back(o.first / o.floor.Total());
        againRatio.push_back(o.again / o.bareAroundAgain);
        changedRatio.push_back(o.changed / o.bareAroundChanged);
    }
    level.bare = Median(bares);
    level.click = Median(clicks);
    level.parts = {Median(eq), Median(fl), Median(so), Median(fm), Median(fs)};
    level.floor = {Median(floorQueries), Median(floorSetText)};
    level.floorTotal = Median(floors);
    level.outside = {Median(first), Median(again), Median(changed)};
    level.ratios = {Median(firstRatio), Median(againRatio), Median(changedRatio)};
    return level;
}

std::string Thousands(unsigned long long n) {
    std::string s = std::to_string(n);
    for (int i = static_cast<int>(s.size()) - 3; i > 0; i -= 3) s.insert(static_cast<std::size_t>(i), ",");
    return s;
}

std::string Megabytes(SIZE_T bytes) {
    if (!bytes) return "n/a";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

void PrintRow(const char* label, const std::vector<Level>& levels, double (*value)(const Level&),
              const char* format, const std::string& note = std::string()) {
    std::printf("  %-38s", label);
    for (const Level& l : levels) {
        char cell[32];
        std::snprintf(cell, sizeof cell, format, value(l));
        std::printf(" %10s", cell);
    }
    std::printf("%s%s\n", note.empty() ? "" : "   ", note.c_str());
}

// The verdict on a ratio's target, held at 5,000 windows and more.
std::string TargetNote(const std::vector<Level>& levels, double (*ratio)(const Level&), double most) {
    bool met = true, any = false;
    for (const Level& l : levels)
        if (l.extra >= 5000) {
            any = true;
            met = met && ratio(l) <= most;
        }
    if (!any) return std::string();
    char note[64];
    std::snprintf(note, sizeof note, "target <= %.2fx at 5,000 and more: %s", most, Verdict(met));
    return note;
}

void PrintReport(const std::vector<Level>& levels, const StartUp& s, const Memory& memory, int runs) {
    std::printf("\nQuorVane benchmark: %d-bit build under Wine, median of %d runs after a warm-up, times in ms\n\n",
                static_cast<int>(sizeof(void*) * 8), runs);

    std::printf("  %-38s", "extra hidden top-level windows");
    for (const Level& l : levels) std::printf(" %10s", Thousands(static_cast<unsigned>(l.extra)).c_str());
    std::printf("\n  %-38s", "windows enumerated");
    for (const Level& l : levels) std::printf(" %10s", Thousands(l.windows).c_str());
    std::printf("\n  %-38s", "lines in the report");
    for (const Level& l : levels) std::printf(" %10s", Thousands(l.lines).c_str());
    std::printf("\n");

    PrintRow("bare queries (process of its own)", levels, [](const Level& l) { return l.bare; }, "%.1f");
    PrintRow("floor: bare queries + WM_SETTEXT", levels, [](const Level& l) { return l.floorTotal; }, "%.1f");
    PrintRow("  queries", levels, [](const Level& l) { return l.floor.queries; }, "%.1f");
    PrintRow("  WM_SETTEXT into a fresh memo", levels, [](const Level& l) { return l.floor.setText; }, "%.1f");

    std::printf("\n  QuorVane.exe, shown, clicked from another process; each ratio is the median of every\n"
                "  run's click against the floor measured just before it, or the bare queries just around it\n");
    PrintRow("first click", levels, [](const Level& l) { return l.outside.first; }, "%.1f");
    PrintRow("click again, nothing changed", levels, [](const Level& l) { return l.outside.repeated; }, "%.1f");
    PrintRow("click after a few windows changed", levels, [](const Level& l) { return l.outside.changed; }, "%.1f");
    PrintRow("first click / floor", levels, [](const Level& l) { return l.ratios.first; }, "%.2fx",
             TargetNote(levels, [](const Level& l) { return l.ratios.first; }, 1.10));
    PrintRow("again / bare queries", levels, [](const Level& l) { return l.ratios.repeated; }, "%.2fx",
             TargetNote(levels, [](const Level& l) { return l.ratios.repeated; }, 1.10));
    PrintRow("after a few changed / bare queries", levels, [](const Level& l) { return l.ratios.changed; }, "%.2fx",
             TargetNote(levels, [](const Level& l) { return l.ratios.changed; }, 1.25));

    std::printf("\n  The click's parts, hidden form in this process (Button1Click)\n");
    PrintRow("click, a few windows changed since", levels, [](const Level& l) { return l.click; }, "%.1f");
    PrintRow("  enumerate + query", levels, [](const Level& l) { return l.parts.enumerateQuery; }, "%.1f");
    PrintRow("  form lines", levels, [](const Level& l) { return l.parts.formLines; }, "%.1f");
    PrintRow("  sort, lines known before", levels, [](const Level& l) { return l.parts.sort; }, "%.1f");
    PrintRow("  fill the memo anew", levels, [](const Level& l) { return l.parts.fillMemo; }, "%.1f");
    const Level& top = levels.back();
    const double sortShare = 100.0 * top.parts.sort / top.bare;
    PrintRow("sort / bare queries", levels, [](const Level& l) { return 100.0 * l.parts.sort / l.bare; }, "%.1f%%",
             "target <= 5% at " + Thousands(static_cast<unsigned>(top.extra)) + ": " + Verdict(sortShare <= 5.0));
    // A first click knows no line: every key comes from the locale code.
    PrintRow("  sort, nothing known (first click)", levels, [](const Level& l) { return l.parts.firstSort; }, "%.1f");
    const double firstSortShare = 100.0 * top.parts.firstSort / top.bare;
    PrintRow("first sort / bare queries", levels, [](const Level& l) { return 100.0 * l.parts.firstSort / l.bare; },
             "%.1f%%",
             "target <= 5% at " + Thousands(static_cast<unsigned>(top.extra)) + ": " + Verdict(firstSortShare <= 5.0));
    std::printf("  %-38s", "memo holds the report");
    for (const Level& l : levels) std::printf(" %10s", l.memoHoldsReport ? "yes" : "NO");
    std::printf("\n\nStart-up, from CreateProcess to the main window shown (ms)\n");
    std::printf("  %-38s %10.1f\n", "minimal Win32 program", s.minimal);
    std::printf("  %-38s %10.1f   %.2fx the minimal program; target <= 1.3x: %s\n", "QuorVane.exe", s.quorvane,
                s.quorvane / s.minimal, Verdict(s.quorvane <= 1.3 * s.minimal));

    const std::string clickAt = "after a " + Thousands(static_cast<unsigned>(top.extra)) + "-window click";
    std::printf("\nPeak working set (under Wine this includes Wine's own libraries)\n");
    std::printf("  %-46s %10s\n", "minimal Win32 program, window shown", Megabytes(s.minimalPeak).c_str());
    std::printf("  %-46s %10s\n", "QuorVane.exe, window shown", Megabytes(s.quorvanePeak).c_str());
    std::printf("  %-46s %10s\n", ("QuorVane.exe, " + clickAt).c_str(), Megabytes(memory.quorvaneAfterClick).c_str());
    std::printf("  %-46s %10s\n", "benchmark, form loaded, no click yet", Megabytes(memory.benchmarkLoaded).c_str());
    std::printf("  %-46s %10s\n", ("benchmark, " + clickAt).c_str(), Megabytes(memory.benchmarkAfterClick).c_str());
    std::fflush(stdout);
}

int Run(int runs, const std::vector<int>& extras) {
    vcl::Application.Initialize();
    std::fprintf(stderr, "start-up...\n");
    const StartUp startUp = MeasureStartUp(runs);

    TForm1 form;
    form.LoadLayout();
    Memory memory;
    memory.benchmarkLoaded = PeakWorkingSet(GetCurrentProcess());
    BareQueries bare;
    Flood flood;
    std::vector<Level> levels;
    for (std::size_t i = 0; i < extras.size(); ++i) {
        std::fprintf(stderr, "%d windows: creating...\n", extras[i]);
        flood.GrowTo(extras[i]);
        std::fprintf(stderr, "%d windows: measuring...\n", extras[i]);
        levels.push_back(MeasureLevel(extras[i], runs, form, bare, flood, i + 1 == extras.size(), memory));
    }
    PrintReport(levels, startUp, memory, runs);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 5;
    std::vector<int> extras = {1000, 5000, 10000};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--levels") == 0 && i + 1 < argc) {
            extras.clear();
            for (const char* p = argv[++i]; *p;) {
                char* end = nullptr;
                const long n = std::strtol(p, &end, 10);
                if (end == p || n < 0) break;
                extras.push_back(static_cast<int>(n));
                p = *end == ',' ? end + 1 : end;
            }
            std::sort(extras.begin(), extras.end());
        } else {
            std::fprintf(stderr, "usage: %s [--runs N] [--levels 1000,5000,10000]\n", argv[0]);
            return 2;
        }
    }
    if (extras.empty()) {
        std::fprintf(stderr, "no window counts to measure\n");
        return 2;
    }
    try {
        return Run(runs, extras);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorvane_benchmark: %s\n", e.what());
        return 1;
    }
}

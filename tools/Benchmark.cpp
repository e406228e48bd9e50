// Times QuorVane's window report against the platform queries it is made of,
// with 1,000, 5,000 and 10,000 extra hidden top-level windows, and its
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
#include "Unit1.h"

namespace {

using qvlist::NowMs;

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

// The click's pieces, called one by one as Button1Click and GatherWindowLines
// call them, so each can be timed.
struct Queried {
    char className[81];
    char title[81];
};

std::vector<Queried> EnumerateAndQuery() {
    vcl::TList handles;
    WindowHandles = &handles;
    EnumWindows(CollectWindowHandle, 0);
    WindowHandles = nullptr;
    std::vector<Queried> queried(handles.Count());
    for (std::size_t i = 0; i < handles.Count(); ++i) {
        const HWND window = static_cast<HWND>(handles.Items(i));
        Queried& q = queried[i];
        if (GetClassNameA(window, q.className, 80) <= 0) q.className[0] = '\0';
        if (GetWindowTextA(window, q.title, 80) <= 0) q.title[0] = '\0';
    }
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

struct Level {
    int extra = 0;
    unsigned windows = 0;
    std::size_t lines = 0;
    double bare = 0, click = 0, externalClick = 0;
    Phases parts = {};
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

Level MeasureLevel(int extra, int runs, TForm1& form, BareQueries& bare, bool last, Memory& memory) {
    Level level;
    level.extra = extra;
    std::vector<double> bares, clicks, eq, fl, so, fm;
    for (int run = 0; run <= runs; ++run) {  // run 0 warms up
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
        bares.push_back(b.first);
        clicks.push_back(click);
        eq.push_back(p.enumerateQuery);
        fl.push_back(p.formLines);
        so.push_back(p.sort);
        fm.push_back(p.fillMemo);
    }
    level.bare = Median(bares);
    level.click = Median(clicks);
    level.parts = {Median(eq), Median(fl), Median(so), Median(fm)};

    // The real program, visible, clicked from outside as a user's tool would.
    Program p = Start(drive::ExeBesideThis("QuorVane.exe"), "TForm1");
    drive::MainWindow controls = drive::FindControls(p.window);
    std::vector<double> external;
    for (int run = 0; run <= runs; ++run) {
        const double t = NowMs();
        drive::Click(controls.button, 300000);
        if (run > 0) external.push_back(NowMs() - t);
    }
    if (last) memory.quorvaneAfterClick = PeakWorkingSet(p.child->Process());
    Close(p);
    level.externalClick = Median(external);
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
    PrintRow("click, hidden form (Button1Click)", levels, [](const Level& l) { return l.click; }, "%.1f");
    PrintRow("  enumerate + query", levels, [](const Level& l) { return l.parts.enumerateQuery; }, "%.1f");
    PrintRow("  form lines", levels, [](const Level& l) { return l.parts.formLines; }, "%.1f");
    PrintRow("  sort", levels, [](const Level& l) { return l.parts.sort; }, "%.1f");
    PrintRow("  fill memo", levels, [](const Level& l) { return l.parts.fillMemo; }, "%.1f");
    PrintRow("  sum of the parts", levels, [](const Level& l) {
        return l.parts.enumerateQuery + l.parts.formLines + l.parts.sort + l.parts.fillMemo;
    }, "%.1f");
    PrintRow("click, QuorVane.exe shown, from outside", levels, [](const Level& l) { return l.externalClick; },
             "%.1f");

    bool clickMet = true, anyClickTarget = false;
    for (const Level& l : levels)
        if (l.extra >= 5000) {
            anyClickTarget = true;
            clickMet = clickMet && l.click <= 1.15 * l.bare;
        }
    PrintRow("click / bare queries", levels, [](const Level& l) { return l.click / l.bare; }, "%.2fx",
             anyClickTarget ? std::string("target <= 1.15x at 5,000 and 10,000: ") + Verdict(clickMet)
                            : std::string());
    PrintRow("QuorVane.exe click / bare queries", levels, [](const Level& l) { return l.externalClick / l.bare; },
             "%.2fx");
    const Level& top = levels.back();
    const double sortShare = 100.0 * top.parts.sort / top.bare;
    PrintRow("sort / bare queries", levels, [](const Level& l) { return 100.0 * l.parts.sort / l.bare; }, "%.1f%%",
             "target <= 5% at " + Thousands(static_cast<unsigned>(top.extra)) + ": " + Verdict(sortShare <= 5.0));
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
        levels.push_back(MeasureLevel(extras[i], runs, form, bare, i + 1 == extras.size(), memory));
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

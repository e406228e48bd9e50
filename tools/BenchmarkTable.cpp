#include "BenchmarkTable.h"

#include <cstdio>
#include <string>

namespace bench {

namespace {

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

}  // namespace

void PrintTable(const std::vector<Level>& levels, const ControlFigures& controls, const ElementFigures& elements,
                const StartUp& s, const Memory& memory, int runs) {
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
    std::printf("\n  qvlist.exe, from CreateProcess to its end, output to NUL; each ratio is the median of\n"
                "  every run's against the plain list run beside it\n");
    PrintRow("qvlist, the plain list", levels, [](const Level& l) { return l.qvlist.plain; }, "%.1f");
    PrintRow("qvlist /json, every field", levels, [](const Level& l) { return l.qvlist.json; }, "%.1f");
    PrintRow("qvlist /title, one window matches", levels, [](const Level& l) { return l.qvlist.picked; }, "%.1f");
    PrintRow("/json / plain list", levels, [](const Level& l) { return l.jsonRatio; }, "%.2fx",
             TargetNote(levels, [](const Level& l) { return l.jsonRatio; }, 2.00));
    PrintRow("one window / plain list", levels, [](const Level& l) { return l.pickedRatio; }, "%.2fx",
             TargetNote(levels, [](const Level& l) { return l.pickedRatio; }, 1.00));
    std::printf("  %-38s", "memo holds the report");
    for (const Level& l : levels) std::printf(" %10s", l.memoHoldsReport ? "yes" : "NO");
    std::printf("\n\n  A window of %s edit boxes in another process; both from CreateProcess to their end\n",
                Thousands(static_cast<unsigned>(controls.controls)).c_str());
    std::printf("  %-38s %10.1f\n", "bare: enumerate, class and text each", controls.bare);
    std::printf("  %-38s %10.1f\n", "qvlist /controls /json, every field", controls.json);
    std::printf("  %-38s %9.2fx   target <= 1.25x: %s\n", "/controls /json / bare", controls.ratio,
                Verdict(controls.ratio <= 1.25));
    std::printf("\n  A drawn tree of %s accessible elements in another process; each from CreateProcess to its end\n",
                Thousands(static_cast<unsigned>(elements.elements)).c_str());
    std::printf("  %-38s %10.1f\n", "bare: walk, eight facts each", elements.bare);
    std::printf("  %-38s %10.1f\n", "qvlist /elements /json, every field", elements.json);
    std::printf("  %-38s %10.1f\n", "qvlist /elements, name and role", elements.plain);
    std::printf("  %-38s %9.2fx   target <= 1.25x: %s\n", "/elements /json / bare", elements.ratio,
                Verdict(elements.ratio <= 1.25));
    std::printf("  %-38s %9.2fx   target well under 1x: %s\n", "/elements / /elements /json", elements.plainRatio,
                Verdict(elements.plainRatio <= 0.75));
    std::printf("\nStart-up, from CreateProcess to the main window shown (ms)\n");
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

}  // namespace bench

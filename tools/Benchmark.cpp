// Times QuorVane's window report against the platform queries it is made of,
// with 1,000, 5,000 and 10,000 extra hidden top-level windows: the real
// program's first click against the platform's floor, and its later clicks,
// with nothing or a few windows changed, against the bare queries; and its
// start-up against a minimal Win32 program; qvlist's plain list against
// its /json and a selection of one window; and qvlist's list of the 1,000
// controls of a window against the platform queries of them. Prints a table with the owner's
// targets beside the figures; a missed target does not fail the run.
//   quorvane_benchmark [--runs N] [--levels 1000,5000,10000]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "Application.h"
#include "BenchmarkTable.h"
#include "ControlRuns.h"
#include "ElementRuns.h"
#include "HelperProcesses.h"
#include "Measurements.h"
#include "Unit1.h"
#include "WorkingSet.h"

namespace {

using namespace bench;

int Run(int runs, const std::vector<int>& extras) {
    vcl::Application.Initialize();
    std::fprintf(stderr, "start-up...\n");
    const StartUp startUp = MeasureStartUp(runs);

    TForm1 form;
    form.LoadLayout();
    Memory memory;
    memory.benchmarkLoaded = PeakWorkingSet(GetCurrentProcess());
    // The one window qvlist's selection finds: hidden, of this process, which
    // qvlist reads without a message as it reads any other program's.
    const std::string marker = "QuorVane benchmark: the window to pick";
    HWND pick = CreateWindowExA(0, "STATIC", marker.c_str(), WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    if (!pick) throw std::runtime_error("cannot make the window qvlist is to pick");
    // Before the flood: the controls' figures are the window's own.
    std::fprintf(stderr, "controls...\n");
    const ControlFigures controls = MeasureControls(1000, runs);
    std::fprintf(stderr, "elements...\n");
    const ElementFigures elements = MeasureElements(runs);
    BareQueries bare;
    Flood flood;
    std::vector<Level> levels;
    for (std::size_t i = 0; i < extras.size(); ++i) {
        std::fprintf(stderr, "%d windows: creating...\n", extras[i]);
        flood.GrowTo(extras[i]);
        std::fprintf(stderr, "%d windows: measuring...\n", extras[i]);
        levels.push_back(MeasureLevel(extras[i], runs, form, bare, flood, i + 1 == extras.size(), memory, marker));
    }
    PrintTable(levels, controls, elements, startUp, memory, runs);
    DestroyWindow(pick);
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

// What the benchmark measures: one run's figures at one window count, the
// medians of a level's runs, start-up and memory. Times in ms.
#pragma once

#include <windows.h>

#include <cstddef>

namespace bench {

// The bare queries and one WM_SETTEXT of the report into a fresh, shown memo.
struct Floor {
    double queries = 0, setText = 0;
    double Total() const { return queries + setText; }
};

// The click's parts in a hidden form of the benchmark's own.
struct Phases {
    double enumerateQuery = 0, formLines = 0, sort = 0, fillMemo = 0;
    double firstSort = 0;  // the same lines with nothing learnt from a sort before
};

// A fresh QuorVane.exe clicked from another process, with what each click is
// held to measured right beside it.
struct Outside {
    Floor floor;
    double first = 0, again = 0, changed = 0;
    double bareAroundAgain = 0, bareAroundChanged = 0;
};

// qvlist.exe to its end: the plain list, /json, a selection of one window.
struct QvlistTimes {
    double plain = 0, json = 0, picked = 0;
};

// Every figure of one run.
struct Sample {
    Outside outside;
    double bare = 0;   // just before the click in this process
    double click = 0;  // Button1Click in this process, a few windows changed since the last
    Phases parts;
    QvlistTimes qvlist;
};

struct Clicks {
    double first = 0, repeated = 0, changed = 0;
};

// The medians of a level's runs, and what its warm-up run found.
struct Level {
    int extra = 0;
    unsigned windows = 0;
    std::size_t lines = 0;
    double bare = 0, click = 0;
    Phases parts;
    Floor floor;
    double floorTotal = 0;  // the median of the sums
    Clicks outside;
    // Medians of each run's ratio: a click against what was measured beside
    // it (first click / floor, the others / bare queries).
    Clicks ratios;
    bool memoHoldsReport = false;
    QvlistTimes qvlist;
    // Medians of each run's ratios to the plain list run beside them.
    double jsonRatio = 0, pickedRatio = 0;
};

// qvlist /controls /json of one window of many controls in another process,
// against the bare queries of them from a process of its own; the ratio is
// the median of each run's.
struct ControlFigures {
    int controls = 0;
    double bare = 0, json = 0, ratio = 0;
};

// qvlist /elements of a drawn tree of some 1,000 elements in another
// process, against a bare walk asking the same of each element from a
// process of its own; the ratios are the medians of each run's.
struct ElementFigures {
    int elements = 0;
    double bare = 0, json = 0, plain = 0, ratio = 0, plainRatio = 0;
};

struct StartUp {
    double quorvane = 0, minimal = 0;
    SIZE_T quorvanePeak = 0, minimalPeak = 0;
};

// Peak working sets.
struct Memory {
    SIZE_T benchmarkLoaded = 0, benchmarkAfterClick = 0, quorvaneAfterClick = 0;
};

}  // namespace bench

// The benchmark's helper processes, spoken to through their standard input
// and output: window_flood keeps the extra windows, bare_queries times the
// platform's queries alone, platform_floor the least a first click can cost.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "ChildProcess.h"
#include "Figures.h"

namespace bench {

// Hidden top-level windows in helper processes; one process may not own more
// than 10,000 window objects, so each helper keeps a share.
class Flood {
public:
    Flood() = default;
    Flood(const Flood&) = delete;
    Flood& operator=(const Flood&) = delete;
    ~Flood();

    void GrowTo(int total);
    // Two windows retitled, one closed, two opened, all titled.
    void Change();

private:
    std::vector<std::unique_ptr<drive::ChildProcess>> helpers_;
    int windows_ = 0;
};

// One process that owns no window, kept for the whole benchmark.
class BareQueries {
public:
    BareQueries();
    // Milliseconds for one pass over every window, and how many there were.
    std::pair<double, unsigned> Run();

private:
    drive::ChildProcess child_;
};

// The floor, in a process of its own started for the purpose.
Floor MeasureFloor();

}  // namespace bench

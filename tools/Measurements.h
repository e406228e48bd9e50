// The benchmark's measurements: start-up against a minimal program, and at
// one window count the real program clicked from outside, its click's parts
// in this process, and what each is held to. Run 0 of each warms up.
#pragma once

#include <string>
#include <vector>

#include "Figures.h"
#include "HelperProcesses.h"
#include "Unit1.h"

namespace bench {

StartUp MeasureStartUp(int runs);

// With `extra` windows in the flood. The last level also fills memory's
// figures after a click. marker: the title of the one window qvlist's
// selection is to find.
Level MeasureLevel(int extra, int runs, TForm1& form, BareQueries& bare, Flood& flood, bool last, Memory& memory,
                   const std::string& marker);

}  // namespace bench

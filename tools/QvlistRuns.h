// qvlist.exe run as a script runs it, its output thrown away: the plain list,
// /json with every field, and a selection that matches one window.
#pragma once

#include <string>

#include "Figures.h"

namespace bench {

// A console program built beside the benchmark, with these arguments, from
// CreateProcess to its end, its output going nowhere; throws unless it
// exits with 0.
double TimedRun(const std::string& exe, const std::string& arguments);

// One run of each, in an order that alternates with `run`, so neither always
// follows the other. marker: a title only one window has.
QvlistTimes TimeQvlist(const std::string& marker, int run);

}  // namespace bench

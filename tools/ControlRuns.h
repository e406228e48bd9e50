// qvlist's list of a window's controls against the platform work it is made
// of: a window of many edit boxes in a helper process, `qvlist /handle H
// /controls /json` and the bare queries (bare_controls) each run as a
// program of its own, side by side.
#pragma once

#include "Figures.h"

namespace bench {

// Run 0 warms up; the figures are the medians of the other runs.
ControlFigures MeasureControls(int controls, int runs);

}  // namespace bench

// qvlist's list of a window's accessible elements against the platform work
// it is made of: a tree of 1,000 elements drawn by a helper process,
// `qvlist /handle H /elements /json`, the plain `/elements` and the bare
// walk (bare_elements) each run as a program of its own, side by side.
#pragma once

#include "Figures.h"

namespace bench {

// Run 0 warms up; the figures are the medians of the other runs.
ElementFigures MeasureElements(int runs);

}  // namespace bench

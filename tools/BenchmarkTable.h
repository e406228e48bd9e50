// The benchmark's printed table: the figures of every level side by side,
// with the owner's targets and whether they were met.
#pragma once

#include <vector>

#include "Figures.h"

namespace bench {

void PrintTable(const std::vector<Level>& levels, const ControlFigures& controls, const ElementFigures& elements,
                const StartUp& startUp, const Memory& memory, int runs);

}  // namespace bench

// The controls a run picks, as records: the controls of each window picked,
// one window after another, each in the platform's order.
#pragma once

#include <windows.h>

#include <vector>

#include "ControlFacts.h"
#include "select/ControlSelection.h"

namespace qvlist {

struct PickedControls {
    std::vector<ControlFacts> controls;
    // Controls passed over because their text could not be read (hung or
    // unasked): any of them may be one the selection asks for.
    std::size_t untold = 0;
};

// The controls of the windows that the selection picks, each with at least
// the facts named by `facts`; a control that dies while it is read is left
// out. Texts are read by `texts`, whose time holds for them all.
PickedControls SelectControls(const std::vector<HWND>& windows, const ControlSelection& selection, Reading reading,
                              unsigned facts, ControlTextReader& texts);

}  // namespace qvlist

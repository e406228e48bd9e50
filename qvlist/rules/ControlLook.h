// One look inside a top-level window for every control rule watching it:
// its controls listed once, each one's text asked at most once, so twenty
// rules on one wizard cost one reading of it.
#pragma once

#include <windows.h>

#include <vector>

#include "ControlFacts.h"
#include "select/ControlRecords.h"
#include "select/ControlSelection.h"

namespace qvlist {

class ControlLook {
public:
    // Texts are read by `texts`, whose time and silent threads hold for the look.
    ControlLook(HWND window, Reading reading, ControlTextReader& texts);
    ControlLook(const ControlLook&) = delete;
    ControlLook& operator=(const ControlLook&) = delete;

    // The controls the selection picks that could take the action now:
    // shown, and (input) enabled with every window they lie in. One that
    // could not is no match, neither acted on nor refused.
    PickedControls Pick(const ControlSelection& selection, unsigned facts, bool input);

private:
    bool Able(std::size_t i, bool input);

    Reading reading_;
    ControlFactsReader reader_;
    std::vector<ControlFacts> controls_;
    // Per control, read once when first wanted: -1 not yet, 0 no, 1 yes.
    std::vector<signed char> shown_, takesInput_;
};

}  // namespace qvlist

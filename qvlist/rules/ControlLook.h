// One look inside a top-level window for every control rule watching it:
// its controls listed once, each one's text asked at most once, so twenty
// rules on one wizard cost one reading of it.
#pragma once

#include <windows.h>

#include <unordered_map>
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
    // A control or a window it lies in: shown and enabled, with all above it.
    struct Ancestor {
        bool shown = false, enabled = false;
    };
    const Ancestor& Read(HWND window);
    bool Able(std::size_t i, bool input);

    HWND window_;
    Reading reading_;
    ControlFactsReader reader_;
    std::vector<ControlFacts> controls_;
    std::unordered_map<HWND, Ancestor> ancestors_;
};

}  // namespace qvlist

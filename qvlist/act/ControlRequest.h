// What a run is asked to do inside the windows it picks: list their
// controls, pick some, act on one.
#pragma once

#include "act/ControlAction.h"
#include "list/ControlListText.h"
#include "select/ControlSelection.h"

namespace qvlist {

// How long a thread may take to answer for a control's text before it is
// taken for hung: short enough that one hung program leaves the time for
// the others.
constexpr double kControlAnswerLimitMs = 1000;

struct ControlRequest {
    bool listed = false;  // /controls, or a control switch: the run is about controls
    ControlSelection selection;
    ControlFormat format;  // its fields; csv and json as the list's
    bool acts = false;     // a control action was given: action
    ControlAction action;
};

}  // namespace qvlist

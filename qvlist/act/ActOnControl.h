// One action on controls, never waiting on their program longer than the
// timeout: a click and typed characters are posted (done once posted, as a
// script's control click is; a long text waits for room in the program's
// queue), a text is set with a time-limited message and read back. A
// control of a program with higher rights is refused before anything is
// asked, as for windows, and a click or typing where no user could (the
// control or its window disabled) too.
#pragma once

#include <windows.h>

#include <vector>

#include "act/ActOnWindow.h"
#include "act/ControlAction.h"
#include "Deadline.h"

namespace qvlist {

// The action on each control in turn, outcomes in their order, all settled
// by the deadline.
std::vector<ActionOutcome> ActOnControls(const std::vector<HWND>& controls, const ControlAction& action,
                                         const Deadline& deadline);

}  // namespace qvlist

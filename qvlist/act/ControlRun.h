// qvlist with /controls: the controls of the windows picked, those the
// control selection picks, written or acted on, and the exit code a script
// branches on.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "act/ControlRequest.h"
#include "Deadline.h"
#include "output/OutputSink.h"
#include "WindowReading.h"

namespace qvlist {

// The windows are those the selection picked, in the list's order. Every
// text is asked, and every action done, by the deadline.
// Exit codes: 0 done; 1 the platform refused or failed; 3 no control
// matched; 4 an action matched several without all (nothing done, nothing
// written); 5 an action ran out of time, or none matched while some text
// could not be read in time (nothing written). errors gets one line for
// each control the action was not done on, and one for several matches or
// for the texts not read.
// seconds: the timeout as the line about a late action says it.
int RunControls(const std::vector<HWND>& windows, const ControlRequest& request, Reading reading, bool all,
                const Deadline& deadline, const std::string& seconds, OutputSink& output, OutputSink& errors);

}  // namespace qvlist

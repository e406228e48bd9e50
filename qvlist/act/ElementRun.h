// qvlist with /elements: the accessible elements of the windows (or
// controls) picked, those the element selection picks, written or acted on,
// and the exit code a script branches on.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "act/ElementRequest.h"
#include "Deadline.h"
#include "output/OutputSink.h"
#include "WindowReading.h"

namespace qvlist {

// Whose elements: a window's, from its client object, or a control's.
struct ElementHolder {
    HWND window = nullptr;
    HWND control = nullptr;
};

// Every call into another program is made by the deadline, on a thread the
// run gives up there. Exit codes: 0 done; 1 the action was refused; 3 no
// element matched; 4 an action matched several without all (nothing done,
// nothing written); 5 the deadline passed before every element was read
// (those read written, the last marked hung and the holders not come to
// unasked), or an action was not done in time.
int RunElements(const std::vector<ElementHolder>& holders, const ElementRequest& request, Reading reading, bool all,
                const Deadline& deadline, const std::string& seconds, OutputSink& output, OutputSink& errors);

// Whether an element the request's selection picks is there now, in any of
// the holders; nothing written. False too when not all were read in time.
bool ElementsFound(const std::vector<ElementHolder>& holders, const ElementRequest& request, const Deadline& deadline);

}  // namespace qvlist

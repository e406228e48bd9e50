// qvlist with an action, a wait or /controls: the windows picked (waited
// for, if asked), the action done on each or their controls listed or acted
// on, the windows written as the list writes them, and the exit code a
// script branches on.
#pragma once

#include "act/ActionRequest.h"
#include "act/ControlRequest.h"
#include "act/ElementRequest.h"
#include "Deadline.h"
#include "list/ListFormat.h"
#include "output/OutputSink.h"
#include "select/Selection.h"

namespace qvlist {

// Exit codes: 0 done; 1 the platform refused or failed; 3 no window matched;
// 4 several matched without /all (nothing done, nothing written); 5 the
// wait or an action ran out of time. errors gets a line for a wait out of
// time, one line for each window
// the action was not done on, and the line for several matches. The run's
// deadline (its /timeout) holds for the wait and the action together;
// without one, the action has kDefaultActionTimeoutMs after the wait. With
// controls listed, the windows' controls take their place (ControlRun);
// with elements, their elements (ElementRun).
int ActOrWait(const Selection& selection, const ListFormat& format, const ActionRequest& request,
              const ControlRequest& controls, const ElementRequest& elements, const Deadline& deadline,
              OutputSink& output, OutputSink& errors);

// /waitclose: 0 once no window matches, 5 when the deadline (the request's
// /timeout) passes first, with a line on errors saying so.
int WaitUntilNoneMatches(const Selection& selection, const ActionRequest& request, const Deadline& deadline,
                         OutputSink& errors);

}  // namespace qvlist

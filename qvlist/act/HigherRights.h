// Whether a process runs with higher rights than this one: the platform
// keeps a program from acting on such a process's windows (user interface
// privilege isolation), often silently.
#pragma once

#include <windows.h>

namespace qvlist {

// True when the process's integrity level is above ours; false when it is
// not, or when either cannot be read (the actions' own errors then tell).
bool RunsWithHigherRights(DWORD processId);

}  // namespace qvlist

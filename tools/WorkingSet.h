// The most memory a process has held in RAM so far; 0 when unknown.
#pragma once

#include <windows.h>
#include <psapi.h>

namespace bench {

inline SIZE_T PeakWorkingSet(HANDLE process) {
    PROCESS_MEMORY_COUNTERS c = {};
    c.cb = sizeof c;
    return GetProcessMemoryInfo(process, &c, sizeof c) ? c.PeakWorkingSetSize : 0;
}

}  // namespace bench

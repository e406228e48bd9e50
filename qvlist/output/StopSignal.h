// Ctrl+C, Ctrl+Break and the console closing, as an event the watch waits
// on. For a closing console the handler holds the process until the watch
// has stopped, so its last line is written whole.
#pragma once

#include <windows.h>

namespace qvlist {

class StopSignal {
public:
    StopSignal();
    // Lets a waiting close go on: the watch is done.
    ~StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    HANDLE Event() const;
};

}  // namespace qvlist

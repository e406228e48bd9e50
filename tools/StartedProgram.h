// A program of ours with a main window, started and closed as a user would.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "ChildProcess.h"

namespace bench {

struct StartedProgram {
    std::unique_ptr<drive::ChildProcess> child;
    HWND window = nullptr;
    double startMs = 0;  // from CreateProcess to the window shown
};

// Returns once the program shows a window of this class; throws if it ends
// first or shows none within 60 s.
StartedProgram Start(const std::string& exe, const char* className);

// WM_CLOSE, and up to 30 s for the program to end.
void Close(StartedProgram& program);

}  // namespace bench

// The platform work a window report cannot avoid, timed: EnumWindows, then
// GetClassNameA and GetWindowTextA for every window. No window of the calling
// process may exist yet, or the queries would send it messages.
#pragma once

#include <windows.h>

#include <vector>

#include "WindowReading.h"

namespace drive {

struct QueryPass {
    double microseconds = 0;
    unsigned windows = 0;
    unsigned long long checksum = 0;  // keeps the answers in use
};

inline QueryPass TimedQueryPass() {
    struct Collect {
        static BOOL CALLBACK Add(HWND window, LPARAM param) {
            reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
            return TRUE;
        }
    };
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    std::vector<HWND> windows;
    windows.reserve(16384);
    QueryPass pass;
    QueryPerformanceCounter(&start);
    EnumWindows(Collect::Add, reinterpret_cast<LPARAM>(&windows));
    NameBuffer<char> className, title;
    for (HWND window : windows) {
        pass.checksum += static_cast<unsigned>(GetClassNameA(window, className, kNameQueryCount));
        pass.checksum += static_cast<unsigned>(GetWindowTextA(window, title, kNameQueryCount));
    }
    QueryPerformanceCounter(&end);
    pass.microseconds = 1e6 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
    pass.windows = static_cast<unsigned>(windows.size());
    return pass;
}

}  // namespace drive

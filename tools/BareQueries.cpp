// Benchmark helper: the platform work a window report cannot avoid, in a
// process that owns no window. For each "run" line on standard input it does
// EnumWindows plus GetClassNameA and GetWindowTextA for every window and
// answers "<microseconds> <windows> <checksum>"; it ends with its input.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "StandardInput.h"

namespace {

BOOL CALLBACK Collect(HWND window, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

}  // namespace

int main() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::vector<HWND> windows;
    std::string line;
    while (drive::ReadInputLine(line)) {
        if (line != "run") return 2;
        windows.clear();
        windows.reserve(16384);
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        EnumWindows(Collect, reinterpret_cast<LPARAM>(&windows));
        char className[81], title[81];
        unsigned long long checksum = 0;  // keeps the answers in use
        for (HWND window : windows) {
            checksum += static_cast<unsigned>(GetClassNameA(window, className, 80));
            checksum += static_cast<unsigned>(GetWindowTextA(window, title, 80));
        }
        QueryPerformanceCounter(&end);
        const double us = 1e6 * static_cast<double>(end.QuadPart - start.QuadPart) / frequency.QuadPart;
        std::printf("%.0f %u %llu\n", us, static_cast<unsigned>(windows.size()), checksum);
        std::fflush(stdout);
    }
    return 0;
}

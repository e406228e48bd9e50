// Benchmark helper: the platform work a window report cannot avoid, in a
// process that owns no window. For each "run" line on standard input it does
// EnumWindows plus GetClassNameA and GetWindowTextA for every window and
// answers "<microseconds> <windows> <checksum>"; it ends with its input.
#include <cstdio>
#include <string>

#include "QueryPass.h"
#include "StandardInput.h"

int main() {
    std::string line;
    while (drive::ReadInputLine(line)) {
        if (line != "run") return 2;
        const drive::QueryPass pass = drive::TimedQueryPass();
        std::printf("%.0f %u %llu\n", pass.microseconds, pass.windows, pass.checksum);
        std::fflush(stdout);
    }
    return 0;
}

// A steady clock in milliseconds with the performance counter's resolution:
// the tick count's 16 ms steps are too coarse to time one comparison.
#pragma once

#include <windows.h>

inline double NowMs() {
    static const double msPerTick = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return 1000.0 / static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) * msPerTick;
}

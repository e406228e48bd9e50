// Coordinates in physical pixels for the calling thread while one lives,
// where the system can say so (Windows 10 1607 and later). The programs are
// only system-DPI-aware, and such a thread is otherwise given, and reads
// back, scaled coordinates for some windows; the compositor's frame bounds
// are always physical.
#pragma once

#include <windows.h>

class PhysicalPixels {
public:
    PhysicalPixels();
    ~PhysicalPixels();
    PhysicalPixels(const PhysicalPixels&) = delete;
    PhysicalPixels& operator=(const PhysicalPixels&) = delete;

private:
    HANDLE previous_ = nullptr;  // the thread's DPI awareness context before
};

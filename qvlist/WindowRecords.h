// The report's windows as records: the windows the report lists, in its
// order, each with its handle and process.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "WindowReading.h"

namespace qvlist {

struct WindowRecord {
    HWND handle = nullptr;
    DWORD processId = 0;
    std::string className, title;  // ANSI, or UTF-8 when read wide
};

// Untitled windows only when asked for; sorted by the report's line
// ("title : class") with the locale comparison of the reading's width.
std::vector<WindowRecord> GatherWindowRecords(bool includeUntitled, Reading reading);

}  // namespace qvlist

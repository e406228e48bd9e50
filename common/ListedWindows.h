// Which windows make a line of the report, and each of them with its two
// query buffers: for the report with its windows and for the lines alone.
#pragma once

#include <windows.h>

#include "WindowReading.h"
#include "WindowEnumeration.h"

// The rule for which windows make a line: untitled ones only when asked
// for, and none for a window gone since the enumeration.
inline bool Listed(bool includeUntitled, HWND window, const char* title, const char* className) {
    if (!includeUntitled && title[0] == '\0') return false;
    return !Vanished(window, className[0] == '\0' || title[0] == '\0');
}

// Every window that makes a line, with its two query buffers, in the order
// EnumWindows reports them.
template <class Take>
void ForEachReportedWindow(bool includeUntitled, Take take) {
    NameBuffer<char> className = {}, title = {};
    for (const HWND window : EnumerateWindowHandles()) {
        ReadWindowA(window, className, title);
        if (Listed(includeUntitled, window, title, className)) take(window, title, className);
    }
}

// Every top-level window, as EnumWindows lists them: what the report and
// qvlist's lists start from.
#pragma once

#include <windows.h>

#include <stdexcept>
#include <vector>

#include "PointerList.h"

// Live only while the windows are enumerated; the enumeration callback appends here.
extern vcl::TList* WindowHandles;

BOOL CALLBACK CollectWindowHandle(HWND Handle, LPARAM Param);

// EnumWindows; a test puts a failing one in its place, as the platform gives
// no way to make it fail.
extern BOOL(WINAPI* EnumerateTopLevelWindows)(WNDENUMPROC, LPARAM);

// EnumWindows failed: the windows are not known. what() names the call.
struct EnumerationFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Every top-level window, in the order EnumWindows reports them; throws
// EnumerationFailed when the platform cannot list them.
std::vector<HWND> EnumerateWindowHandles();

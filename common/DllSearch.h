// Where the program looks for DLLs loaded by bare name.
#pragma once

#include <windows.h>

// Call first thing at start-up. From then on only the system folder is
// searched: a DLL lying beside the exe (a Downloads folder) or in the current
// folder is never loaded. Where the system lacks the call that limits the
// search (Windows 7 without its update), the current folder still goes.
void LimitDllSearch();

// A DLL that is not among those Windows always takes from its own folder,
// loaded by its full path in the system folder, whatever the search allows;
// null where it cannot be loaded. fileName: "dwmapi.dll", say.
HMODULE LoadSystemLibrary(const char* fileName);

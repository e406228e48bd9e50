// Where the program looks for DLLs loaded by bare name.
#pragma once

// Call first thing at start-up. From then on only the system folder is
// searched: a DLL lying beside the exe (a Downloads folder) or in the current
// folder is never loaded. Where the system lacks the call that limits the
// search (Windows 7 without its update), the current folder still goes.
void LimitDllSearch();

#include "DllSearch.h"

#include <windows.h>

void LimitDllSearch() {
    // Looked up, not imported: an exe importing it would not start at all
    // where it is missing.
    using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
    if (HMODULE kernel = GetModuleHandleA("kernel32.dll")) {
        if (FARPROC found = GetProcAddress(kernel, "SetDefaultDllDirectories")) {
            const auto setDefault = reinterpret_cast<SetDefaultDllDirectoriesFn>(reinterpret_cast<void (*)()>(found));
            setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32);
        }
    }
    SetDllDirectoryA("");
}

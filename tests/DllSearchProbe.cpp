// Starts as the programs do, then loads a DLL by bare name and a system DLL.
//   dll_search_probe [--no-limit] <dll name>
// Exit code: 1 if the named DLL loaded, plus 2 if the system DLL loaded.
#include <windows.h>

#include <cstring>

#include "DllSearch.h"

int main(int argc, char** argv) {
    const bool limit = !(argc == 3 && std::strcmp(argv[1], "--no-limit") == 0);
    if (argc != (limit ? 2 : 3)) return 100;
    if (limit) LimitDllSearch();
    int loaded = 0;
    if (LoadLibraryA(argv[argc - 1])) loaded |= 1;
    if (LoadLibraryA("version.dll")) loaded |= 2;
    return loaded;
}

// Which program a process runs: its image's full path and file name.
#pragma once

#include <windows.h>

#include <string>

// The file name of the process's image, without its folder ("notepad.exe");
// empty where the process cannot be opened or has ended.
std::wstring ProcessImageName(DWORD processId);

struct ProcessImage {
    std::string exe;   // "notepad.exe"
    std::string path;  // "C:\Windows\System32\notepad.exe"
};

// The same in a byte encoding (CP_ACP or CP_UTF8), the path too; both empty
// where the process cannot be opened or has ended. Opened with the least
// right that reads it, so elevated and service processes are named too.
ProcessImage ReadProcessImage(DWORD processId, UINT codePage);

// Which program a process runs: its image's full path and file name.
#pragma once

#include <windows.h>

#include <string>

#include "WideString.h"

// The image's path as the platform gives it, up to its limit of 32,767
// characters, and where its file name starts (after the last separator);
// empty where the process cannot be opened or has ended. Opened with the
// least right that reads it, so elevated and service processes are named too.
struct ImagePath {
    WideString text;
    std::size_t nameStart = 0;
};
void ReadImagePath(DWORD processId, ImagePath& path);

// The file name of the process's image, without its folder ("notepad.exe");
// empty where the process cannot be opened or has ended.
inline WideString ProcessImageName(DWORD processId) {
    ImagePath path;
    ReadImagePath(processId, path);
    return path.text.substr(path.nameStart);
}

struct ProcessImage {
    std::string exe;   // "notepad.exe"
    std::string path;  // "C:\Windows\System32\notepad.exe"
};

// The same in a byte encoding (CP_ACP or CP_UTF8), the path too; both empty
// where the process cannot be opened or has ended.
ProcessImage ReadProcessImage(DWORD processId, UINT codePage);

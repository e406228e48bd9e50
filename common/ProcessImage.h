// Which program a process runs, for the watch's lines.
#pragma once

#include <windows.h>

#include <string>

// The file name of the process's image, without its folder ("notepad.exe");
// empty where the process cannot be opened or has ended.
std::wstring ProcessImageName(DWORD processId);

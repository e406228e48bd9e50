// How helper processes hear from the process that started them: lines on
// standard input, and its closing as the signal to end.
#pragma once

#include <windows.h>

#include <string>

namespace drive {

// One line without its line end; false once the input has ended.
inline bool ReadInputLine(std::string& line) {
    line.clear();
    char c;
    DWORD got = 0;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), &c, 1, &got, nullptr) && got == 1) {
        if (c == '\n') return true;
        if (c != '\r') line += c;
    }
    return !line.empty();
}

// Posts WM_QUIT to the thread once standard input is closed.
inline void QuitWhenInputEnds(DWORD threadId) {
    struct Waiter {
        static DWORD WINAPI Run(void* thread) {
            char buffer[256];
            DWORD got = 0;
            while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &got, nullptr) && got) {}
            PostThreadMessageA(static_cast<DWORD>(reinterpret_cast<UINT_PTR>(thread)), WM_QUIT, 0, 0);
            return 0;
        }
    };
    if (HANDLE waiter = CreateThread(nullptr, 0, Waiter::Run, reinterpret_cast<void*>(static_cast<UINT_PTR>(threadId)), 0, nullptr))
        CloseHandle(waiter);
}

}  // namespace drive

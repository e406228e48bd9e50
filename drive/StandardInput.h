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

// Posts `message` to the thread for every line of standard input, and
// WM_QUIT once the input is closed.
inline void PostInputLines(DWORD threadId, UINT message) {
    struct Reader {
        DWORD thread;
        UINT message;
        static DWORD WINAPI Run(void* self) {
            const Reader reader = *static_cast<Reader*>(self);
            delete static_cast<Reader*>(self);
            std::string line;
            while (ReadInputLine(line)) PostThreadMessageA(reader.thread, reader.message, 0, 0);
            PostThreadMessageA(reader.thread, WM_QUIT, 0, 0);
            return 0;
        }
    };
    auto* reader = new Reader{threadId, message};
    if (HANDLE thread = CreateThread(nullptr, 0, Reader::Run, reader, 0, nullptr)) CloseHandle(thread);
    else delete reader;
}

// Sets *running to 0 once standard input is closed: for helpers that loop
// without taking messages.
inline void StopWhenInputEnds(volatile LONG* running) {
    struct Waiter {
        static DWORD WINAPI Run(void* flag) {
            char buffer[64];
            DWORD got = 0;
            while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &got, nullptr) && got) {}
            InterlockedExchange(static_cast<volatile LONG*>(flag), 0);
            return 0;
        }
    };
    if (HANDLE thread = CreateThread(nullptr, 0, Waiter::Run, const_cast<LONG*>(running), 0, nullptr)) CloseHandle(thread);
}

// Posts WM_QUIT to the thread once standard input is closed.
inline void QuitWhenInputEnds(DWORD threadId) { PostInputLines(threadId, WM_NULL); }

}  // namespace drive

#include "StartedProgram.h"

#include <cstdio>
#include <stdexcept>

#include "Milliseconds.h"

namespace bench {

namespace {

HWND ShownWindow(DWORD processId, const char* className) {
    for (HWND w = nullptr; (w = FindWindowExA(nullptr, w, className, nullptr)) != nullptr;) {
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        if (owner == processId && IsWindowVisible(w)) return w;
    }
    return nullptr;
}

}  // namespace

StartedProgram Start(const std::string& exe, const char* className) {

    StartedProgram p;
    const double t = NowMs();
    p.child = std::make_unique<drive::ChildProcess>("\"" + exe + "\"");
    // FindWindowEx filters by class in the window server: cheap to poll even
    // among thousands of windows.
    while (!(p.window = ShownWindow(p.child->Id(), className))) {
        if (WaitForSingleObject(p.child->Process(), 0) == WAIT_OBJECT_0)
            throw std::runtime_error(exe + " ended before showing its window");
        if (NowMs() - t > 60000) throw std::runtime_error(exe + " showed no window within 60 s");
        Sleep(1);
    }
    p.startMs = NowMs() - t;
    return p;
}

void Close(StartedProgram& p) {
    PostMessageA(p.window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(p.child->Process(), 30000) != WAIT_OBJECT_0)
        std::fprintf(stderr, "warning: a program did not end after WM_CLOSE\n");
    p.child.reset();
}

}  // namespace bench

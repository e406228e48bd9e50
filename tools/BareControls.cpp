// Benchmark helper: the platform work a list of a window's controls cannot
// avoid, from a process of its own: "bare_controls <handle in decimal>"
// enumerates the window's descendants and asks each for its class name
// (GetClassNameW) and, once, for its text (WM_GETTEXT with a time limit).
// Exits 0 when every control answered.
#include <windows.h>

#include <cstdlib>
#include <vector>

namespace {

BOOL CALLBACK Add(HWND window, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const HWND parent = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoull(argv[1], nullptr, 10)));
    std::vector<HWND> controls;
    EnumChildWindows(parent, Add, reinterpret_cast<LPARAM>(&controls));
    wchar_t className[257], text[256];
    for (const HWND control : controls) {
        DWORD_PTR copied = 0;
        if (!GetClassNameW(control, className, 257) ||
            !SendMessageTimeoutW(control, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG | SMTO_BLOCK,
                                 5000, &copied))
            return 1;
    }
    return controls.empty() ? 1 : 0;
}

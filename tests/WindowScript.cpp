// Helper process for tests: changes its top-level windows one command at a
// time, as the lines on its standard input say, and answers each with "ok"
// (for "open": "ok" and the window's handle in decimal). Ends when its input
// is closed. Titles are UTF-8. While it waits for a command it takes its
// messages, as a program does: windows of other processes that are tied to
// its own (a parent, an owner, the foreground) may send it some.
//   open CLASS<TAB>TITLE   a hidden window; windows are numbered from 0
//   show N | hide N | front N | close N | title N<TAB>TITLE
//   minimise N | maximise N | restore N | topmost N | disable N
//   tool N | appwindow N | noactivate N   that extended style added
//   own N M                 window M becomes N's owner
//   move N X Y W H          the window's place and size
//   adopt N HANDLE          N becomes a child of that window (of any process)
//   sleep MS                answers, then takes no message for MS ms
//   reuse HANDLE CLASS<TAB>TITLE   a hidden window given exactly that handle,
//       once the window that had it is gone (Wine's handles: a slot in the low
//       word, a count of its reuses in the high one; menus spend the count);
//       "ok" and the handle, or "no"
#include <windows.h>

#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "StandardInput.h"

namespace {

void Answer(const std::string& text) {
    const std::string line = text + "\n";
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

std::wstring Wide(const std::string& utf8) {
    std::wstring text(utf8.size(), L'\0');
    text.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &text[0], static_cast<int>(text.size()))));
    return text;
}

void AddExStyle(HWND w, LONG style) { SetWindowLongW(w, GWL_EXSTYLE, GetWindowLongW(w, GWL_EXSTYLE) | style); }

void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// Standard input's lines, read by a thread of their own.
struct Input {
    CRITICAL_SECTION lock;
    std::deque<std::string> lines;
    bool ended = false;
    HANDLE ready = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    Input() { InitializeCriticalSection(&lock); }
} input;

DWORD WINAPI ReadLines(void*) {
    std::string line;
    for (;;) {
        const bool got = drive::ReadInputLine(line);
        EnterCriticalSection(&input.lock);
        if (got) input.lines.push_back(line);
        else input.ended = true;
        LeaveCriticalSection(&input.lock);
        SetEvent(input.ready);
        if (!got) return 0;
    }
}

// The next command, taking messages meanwhile; false once the input ended.
bool NextLine(std::string& line) {
    for (;;) {
        EnterCriticalSection(&input.lock);
        const bool got = !input.lines.empty(), ended = input.ended;
        if (got) {
            line = input.lines.front();
            input.lines.pop_front();
        }
        LeaveCriticalSection(&input.lock);
        if (got) return true;
        if (ended) return false;
        MsgWaitForMultipleObjects(1, &input.ready, FALSE, INFINITE, QS_ALLINPUT);
        Pump();
    }
}

}  // namespace

HWND MakeWindow(HINSTANCE instance, const std::string& className, const std::string& title) {
    const std::wstring wideClass = Wide(className);
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = instance;
    wc.lpszClassName = wideClass.c_str();
    if (!RegisterClassW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return nullptr;
    return CreateWindowExW(0, wideClass.c_str(), Wide(title).c_str(), WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                           nullptr, instance, nullptr);
}

// The handle's slot spent until its next use gives the handle itself; then
// the window. Menus taken from other slots on the way are held, so the
// slot wanted comes first.
HWND Reuse(HINSTANCE instance, UINT_PTR wanted, const std::string& className, const std::string& title) {
    const UINT_PTR slot = wanted & 0xFFFF, generation = (wanted >> 16) & 0xFFFF;
    const UINT_PTR before = generation == 1 ? 0xFFFE : generation - 1;
    std::vector<HMENU> held;
    HWND window = nullptr;
    for (int tries = 0; tries < 3 * 0x10000 && !window && held.size() < 10000; ++tries) {
        const HMENU menu = CreateMenu();
        if (!menu) break;
        const UINT_PTR h = reinterpret_cast<UINT_PTR>(menu);
        if ((h & 0xFFFF) != slot) {
            held.push_back(menu);
            continue;
        }
        DestroyMenu(menu);
        if (((h >> 16) & 0xFFFF) != before) continue;
        window = MakeWindow(instance, className, title);
        if (window && reinterpret_cast<UINT_PTR>(window) != wanted) {
            DestroyWindow(window);  // another process took the slot in between: round again
            window = nullptr;
        }
    }
    for (const HMENU menu : held) DestroyMenu(menu);
    return window;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    std::vector<HWND> windows;
    std::string line;
    if (HANDLE reader = CreateThread(nullptr, 0, ReadLines, nullptr, 0, nullptr)) CloseHandle(reader);
    else return 7;
    while (NextLine(line)) {
        const auto space = line.find(' ');
        const std::string verb = line.substr(0, space), rest = space == std::string::npos ? "" : line.substr(space + 1);
        const auto tab = rest.find('\t');
        if (verb == "open") {
            windows.push_back(MakeWindow(instance, rest.substr(0, tab), rest.substr(tab + 1)));
            if (!windows.back()) return 4;
            Pump();
            Answer("ok " + std::to_string(reinterpret_cast<UINT_PTR>(windows.back())));
            continue;
        }
        if (verb == "reuse") {
            const auto space2 = rest.find(' ');
            const UINT_PTR wanted = std::strtoull(rest.c_str(), nullptr, 10);
            const std::string named = rest.substr(space2 + 1);
            const auto tab2 = named.find('\t');
            const HWND window = Reuse(instance, wanted, named.substr(0, tab2), named.substr(tab2 + 1));
            if (!window) {
                Answer("no");
                continue;
            }
            windows.push_back(window);
            Pump();
            Answer("ok " + std::to_string(reinterpret_cast<UINT_PTR>(window)));
            continue;
        }
        if (verb == "sleep") {
            Answer("ok");
            Sleep(std::strtoul(rest.c_str(), nullptr, 10));
            continue;
        }
        char* next = nullptr;
        const std::size_t n = std::strtoul(rest.c_str(), &next, 10);
        if (n >= windows.size()) return 5;
        const char* const arguments = next;
        long numbers[4] = {};
        for (long& number : numbers) number = std::strtol(next, &next, 10);
        const HWND w = windows[n];
        if (verb == "show") ShowWindow(w, SW_SHOWNOACTIVATE);
        else if (verb == "hide") ShowWindow(w, SW_HIDE);
        else if (verb == "front") SetForegroundWindow(w);
        else if (verb == "close") DestroyWindow(w);
        else if (verb == "title") SetWindowTextW(w, Wide(rest.substr(tab + 1)).c_str());
        else if (verb == "minimise") ShowWindow(w, SW_SHOWMINNOACTIVE);
        else if (verb == "maximise") ShowWindow(w, SW_MAXIMIZE);
        else if (verb == "restore") ShowWindow(w, SW_SHOWNOACTIVATE);
        else if (verb == "topmost") SetWindowPos(w, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        else if (verb == "disable") EnableWindow(w, FALSE);
        else if (verb == "tool") AddExStyle(w, WS_EX_TOOLWINDOW);
        else if (verb == "appwindow") AddExStyle(w, WS_EX_APPWINDOW);
        else if (verb == "noactivate") AddExStyle(w, WS_EX_NOACTIVATE);
        else if (verb == "own" && static_cast<std::size_t>(numbers[0]) < windows.size())
            SetWindowLongPtrW(w, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(windows[static_cast<std::size_t>(numbers[0])]));
        else if (verb == "move")
            SetWindowPos(w, nullptr, numbers[0], numbers[1], numbers[2], numbers[3], SWP_NOZORDER | SWP_NOACTIVATE);
        else if (verb == "adopt") {
            SetWindowLongW(w, GWL_STYLE, (GetWindowLongW(w, GWL_STYLE) & ~(WS_POPUP | WS_OVERLAPPEDWINDOW)) | WS_CHILD);
            SetParent(w, reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoull(arguments, nullptr, 10))));
        }
        else return 6;
        Pump();
        Answer("ok");
    }
    return 0;
}

// Helper process for tests: changes its top-level windows one command at a
// time, as the lines on its standard input say, and answers each with "ok"
// (for "open": "ok" and the window's handle in decimal). Between commands it
// keeps taking its messages, as any program does (windows of other processes
// tied to its own, a parent, an owner, the foreground, may send it some),
// until told to hang. Ends when its input is closed. Titles are UTF-8. A
// window a left click reaches (in its client area) is retitled "clicked".
//   open CLASS<TAB>TITLE   a hidden window; windows are numbered from 0
//   show N | hide N | front N | close N | title N<TAB>TITLE
//   minimise N | maximise N | restore N | topmost N | disable N | enable N
//   tool N | appwindow N | noactivate N   that extended style added
//   own N M                window M becomes N's owner
//   popup N                window N becomes a pop-up (WS_POPUP, a caption)
//   move N X Y W H         the window's place and size
//   adopt N HANDLE         N becomes a child of that window (of any process)
//   refuse N               window N stays when asked to close, as one asking
//                          whether to save its changes does
//   later MS LIFE CLASS<TAB>TITLE
//                          opens a hidden window MS ms from now, numbered
//                          next, and closes it LIFE ms after (0: keeps it)
//   sleep MS               answers, then takes no message for MS ms
//   hang                   stops taking messages for good
//   asked                  "ok" and how many WM_GETTEXT its windows have taken
//   slowtext MS            each WM_GETTEXT answered MS ms late from now on
//   reuse HANDLE CLASS<TAB>TITLE
//                          a hidden window given exactly that handle, once
//                          the window that had it is gone (Wine's handles: a
//                          slot in the low word, a count of its reuses in the
//                          high one; menus spend the count); "ok" and the
//                          handle, or "no"
#include <windows.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "StandardInput.h"

namespace {

// Each input line, handed to the main thread as a thread message.
constexpr UINT kLine = WM_APP + 1;

std::set<HWND> refusing;
unsigned long textsAsked = 0;
DWORD textDelay = 0;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
    if (message == WM_CLOSE && refusing.count(window)) return 0;
    if (message == WM_GETTEXT) {
        ++textsAsked;
        Sleep(textDelay);
    }
    // What a click reached shows in its title, for any process to read.
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) SetWindowTextW(window, L"clicked");
    return DefWindowProcW(window, message, wp, lp);
}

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

// The lines read so far, and whether the input has ended.
std::deque<std::string> lines;
bool ended = false;

// Takes every waiting message: lines are kept for the main loop, the rest go
// to their windows.
void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            ended = true;
        } else if (!msg.hwnd && msg.message == kLine) {
            const std::unique_ptr<std::string> line(reinterpret_cast<std::string*>(msg.lParam));
            lines.push_back(*line);
        } else {
            DispatchMessageW(&msg);
        }
    }
}

DWORD WINAPI ReadLines(void* mainThread) {
    std::string line;
    while (drive::ReadInputLine(line)) {
        auto* copy = new std::string(line);
        if (!PostThreadMessageW(static_cast<DWORD>(reinterpret_cast<UINT_PTR>(mainThread)), kLine, 0,
                                reinterpret_cast<LPARAM>(copy)))
            delete copy;
    }
    PostThreadMessageW(static_cast<DWORD>(reinterpret_cast<UINT_PTR>(mainThread)), WM_QUIT, 0, 0);
    return 0;
}

// What is to be done later, by the timer that runs it. Run from the timer's
// message, as a program does: Wine tells a thread of the hooks set since
// only when it takes a message.
std::map<UINT_PTR, std::function<void()>> timers;

void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    const auto found = timers.find(id);
    if (found == timers.end()) return;
    const std::function<void()> run = std::move(found->second);
    timers.erase(found);
    try {
        run();
    } catch (...) {
        ExitProcess(7);  // nothing may unwind through the dispatch
    }
}

void Later(DWORD delay, std::function<void()> run) {
    if (const UINT_PTR id = SetTimer(nullptr, 0, delay, OnTimer)) timers[id] = std::move(run);
}

class Script {
public:
    explicit Script(HINSTANCE instance) : instance_(instance) {}

    // False on a command it cannot follow.
    bool Do(const std::string& line) {
        const auto space = line.find(' ');
        const std::string verb = line.substr(0, space), rest = space == std::string::npos ? "" : line.substr(space + 1);
        const auto tab = rest.find('\t');
        if (verb == "open") {
            const HWND w = Open(rest.substr(0, tab), rest.substr(tab + 1));
            if (!w) return false;
            Pump();
            Answer("ok " + std::to_string(reinterpret_cast<UINT_PTR>(w)));
            return true;
        }
        if (verb == "reuse") {
            const auto space2 = rest.find(' ');
            const UINT_PTR wanted = std::strtoull(rest.c_str(), nullptr, 10);
            const std::string named = rest.substr(space2 + 1);
            const auto tab2 = named.find('\t');
            const HWND w = Reuse(wanted, named.substr(0, tab2), named.substr(tab2 + 1));
            Pump();
            Answer(w ? "ok " + std::to_string(reinterpret_cast<UINT_PTR>(w)) : std::string("no"));
            return true;
        }
        if (verb == "slowtext") {
            textDelay = std::strtoul(rest.c_str(), nullptr, 10);
            Answer("ok");
            return true;
        }
        if (verb == "asked") {
            Answer("ok " + std::to_string(textsAsked));
            return true;
        }
        if (verb == "hang") {
            Answer("ok");
            Sleep(INFINITE);
        }
        if (verb == "sleep") {
            Answer("ok");
            Sleep(std::strtoul(rest.c_str(), nullptr, 10));
            return true;
        }
        if (verb == "later") {
            char* end = nullptr;
            const DWORD delay = std::strtoul(rest.c_str(), &end, 10);
            const DWORD life = std::strtoul(end, &end, 10);
            const std::string spec(end + (*end == ' ' ? 1 : 0));
            const auto t = spec.find('\t');
            const std::string className = spec.substr(0, t), title = spec.substr(t + 1);
            Later(delay, [this, className, title, life] {
                const HWND w = Open(className, title);
                if (w && life) Later(life, [w] { DestroyWindow(w); });
            });
            Answer("ok");
            return true;
        }
        char* next = nullptr;
        const std::size_t n = std::strtoul(rest.c_str(), &next, 10);
        if (n >= windows_.size()) return false;
        const char* const arguments = next;
        long numbers[4] = {};
        for (long& number : numbers) number = std::strtol(next, &next, 10);
        const HWND w = windows_[n];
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
        else if (verb == "enable") EnableWindow(w, TRUE);
        else if (verb == "tool") AddExStyle(w, WS_EX_TOOLWINDOW);
        else if (verb == "appwindow") AddExStyle(w, WS_EX_APPWINDOW);
        else if (verb == "noactivate") AddExStyle(w, WS_EX_NOACTIVATE);
        else if (verb == "own" && static_cast<std::size_t>(numbers[0]) < windows_.size())
            SetWindowLongPtrW(w, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(windows_[static_cast<std::size_t>(numbers[0])]));
        else if (verb == "popup") {
            SetWindowLongW(w, GWL_STYLE, (GetWindowLongW(w, GWL_STYLE) & WS_VISIBLE) | WS_POPUP | WS_CAPTION);
            SetWindowPos(w, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        }
        else if (verb == "move")
            SetWindowPos(w, nullptr, numbers[0], numbers[1], numbers[2], numbers[3], SWP_NOZORDER | SWP_NOACTIVATE);
        else if (verb == "adopt") {
            SetWindowLongW(w, GWL_STYLE, (GetWindowLongW(w, GWL_STYLE) & ~(WS_POPUP | WS_OVERLAPPEDWINDOW)) | WS_CHILD);
            SetParent(w, reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoull(arguments, nullptr, 10))));
        }
        else if (verb == "refuse") refusing.insert(w);
        else return false;
        Pump();
        Answer("ok");
        return true;
    }

private:
    // The handle's slot spent until its next use gives the handle itself;
    // then the window. Menus taken from other slots on the way are held, so
    // the slot wanted comes first.
    HWND Reuse(UINT_PTR wanted, const std::string& className, const std::string& title) {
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
            window = Open(className, title);
            if (window && reinterpret_cast<UINT_PTR>(window) != wanted) {
                // another process took the slot in between: round again
                DestroyWindow(window);
                windows_.pop_back();
                window = nullptr;
            }
        }
        for (const HMENU menu : held) DestroyMenu(menu);
        return window;
    }

    HWND Open(const std::string& className, const std::string& title) {
        const std::wstring wideClass = Wide(className);
        WNDCLASSW wc = {};
        wc.lpfnWndProc = WindowProc;
        wc.hInstance = instance_;
        wc.lpszClassName = wideClass.c_str();
        if (!RegisterClassW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return nullptr;
        const HWND w = CreateWindowExW(0, wideClass.c_str(), Wide(title).c_str(), WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                       nullptr, nullptr, instance_, nullptr);
        if (w) windows_.push_back(w);
        return w;
    }

    HINSTANCE instance_;
    std::vector<HWND> windows_;
};

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue, before the reader posts to it
    const HANDLE reader = CreateThread(nullptr, 0, ReadLines,
                                       reinterpret_cast<void*>(static_cast<UINT_PTR>(GetCurrentThreadId())), 0, nullptr);
    if (!reader) return 2;
    CloseHandle(reader);
    Script script(instance);
    for (;;) {
        Pump();
        while (!lines.empty()) {
            const std::string line = lines.front();
            lines.pop_front();
            if (!script.Do(line)) return 5;
        }
        if (ended) return 0;
        WaitMessage();
    }
}

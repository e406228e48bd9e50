// Helper process for tests: changes its top-level windows one command at a
// time, as the lines on its standard input say, and answers each with "ok"
// (for "open": "ok" and the window's handle in decimal). Ends when its input
// is closed. Titles are UTF-8.
//   open CLASS<TAB>TITLE   a hidden window; windows are numbered from 0
//   show N | hide N | front N | close N | title N<TAB>TITLE
//   minimise N | maximise N | restore N | topmost N | disable N
//   tool N | appwindow N | noactivate N   that extended style added
//   own N M                 window M becomes N's owner
//   move N X Y W H          the window's place and size
//   adopt N HANDLE          N becomes a child of that window (of any process)
//   sleep MS                answers, then takes no message for MS ms
#include <windows.h>

#include <cstdlib>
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

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    std::vector<HWND> windows;
    std::string line;
    while (drive::ReadInputLine(line)) {
        const auto space = line.find(' ');
        const std::string verb = line.substr(0, space), rest = space == std::string::npos ? "" : line.substr(space + 1);
        const auto tab = rest.find('\t');
        if (verb == "open") {
            const std::string className = rest.substr(0, tab), title = rest.substr(tab + 1);
            const std::wstring wideClass = Wide(className);
            WNDCLASSW wc = {};
            wc.lpfnWndProc = DefWindowProcW;
            wc.hInstance = instance;
            wc.lpszClassName = wideClass.c_str();
            if (!RegisterClassW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return 3;
            windows.push_back(CreateWindowExW(0, Wide(className).c_str(), Wide(title).c_str(), WS_OVERLAPPEDWINDOW, 0, 0,
                                              200, 100, nullptr, nullptr, instance, nullptr));
            if (!windows.back()) return 4;
            Pump();
            Answer("ok " + std::to_string(reinterpret_cast<UINT_PTR>(windows.back())));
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

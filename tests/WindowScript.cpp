// Helper process for tests: changes its top-level windows one command at a
// time, as the lines on its standard input say, and answers each with "ok"
// (for "open": "ok" and the window's handle in decimal). Ends when its input
// is closed. Titles are UTF-8.
//   open CLASS<TAB>TITLE   a hidden window; windows are numbered from 0
//   show N | hide N | front N | close N | title N<TAB>TITLE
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
        const std::size_t n = std::strtoul(rest.c_str(), nullptr, 10);
        if (n >= windows.size()) return 5;
        const HWND w = windows[n];
        if (verb == "show") ShowWindow(w, SW_SHOWNOACTIVATE);
        else if (verb == "hide") ShowWindow(w, SW_HIDE);
        else if (verb == "front") SetForegroundWindow(w);
        else if (verb == "close") DestroyWindow(w);
        else if (verb == "title") SetWindowTextW(w, Wide(rest.substr(tab + 1)).c_str());
        else return 6;
        Pump();
        Answer("ok");
    }
    return 0;
}

#include "ContextMenu.h"

#include <stdexcept>

#include "ProgramWindow.h"

namespace test {

namespace {

LRESULT Ask(HWND window, UINT message, WPARAM wp, LPARAM lp) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, message, wp, lp, SMTO_ABORTIFHUNG, 10000, &result))
        throw std::runtime_error("the window did not answer message " + std::to_string(message));
    return static_cast<LRESULT>(result);
}

}  // namespace

POINT PointOfLine(HWND memo, std::size_t line) {
    const auto length = static_cast<std::size_t>(Ask(memo, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(length + 1, L'\0');
    text.resize(static_cast<std::size_t>(Ask(memo, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]))));
    std::size_t index = 0;
    for (std::size_t i = 0; i < line; ++i) {
        index = text.find(L"\r\n", index);
        if (index == std::wstring::npos) throw std::runtime_error("the memo has no line " + std::to_string(line));
        index += 2;
    }
    return PointOfCharacter(memo, index);
}

POINT PointOfCharacter(HWND memo, std::size_t index) {
    Ask(memo, EM_SETSEL, index, static_cast<LPARAM>(index));
    Ask(memo, EM_SCROLLCARET, 0, 0);
    const LRESULT at = Ask(memo, EM_POSFROMCHAR, index, 0);
    if (at == -1) throw std::runtime_error("character " + std::to_string(index) + " has no place on the screen");
    POINT point = {static_cast<short>(LOWORD(at)) + 2, static_cast<short>(HIWORD(at)) + 2};
    ClientToScreen(memo, &point);
    return point;
}

namespace {

bool Shown(HWND window) { return IsWindow(window) && IsWindowVisible(window); }

// Acts until the window goes, then closes it by force; true when it had to.
bool AnswerUntilGone(HWND window, const std::function<void(HWND)>& act) {
    // Seconds apart: a key taken late must not be left for the next menu.
    for (int attempt = 0; attempt < 4; ++attempt) {
        try {
            act(window);
        } catch (const std::exception&) {
            // A thread that took no message for 5 s is "hung" to a send
            // until its menu's loop takes one: again.
        }
        for (int i = 0; i < 60 && Shown(window); ++i) Sleep(50);
        if (!Shown(window)) return false;
    }
    char className[16] = {};
    const bool menu = GetClassNameA(window, className, sizeof className) > 0 && lstrcmpA(className, "#32768") == 0;
    for (int i = 0; i < 100 && Shown(window); ++i) {
        if (menu) {
            PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 1);
            if (HWND owner = GetWindow(window, GW_OWNER)) PostMessageA(owner, WM_CANCELMODE, 0, 0);
        } else {
            PostMessageA(window, WM_CLOSE, 0, 0);
        }
        Sleep(100);
    }
    return true;
}

}  // namespace

WindowWatcher::WindowWatcher(DWORD processId, const char* className, std::function<void(HWND)> act)
    : thread_([this, processId, className, act] {
          try {
              const HWND window = drive::WaitForWindow(processId, className, 20000);
              seen_ = true;
              forced_ = AnswerUntilGone(window, act);
          } catch (const std::exception&) {
              // Not seen, or gone while read: the test says so.
          }
      }) {}

WindowWatcher::~WindowWatcher() { Seen(); }

bool WindowWatcher::Seen() {
    if (thread_.joinable()) thread_.join();
    return seen_;
}

bool WindowWatcher::ClosedByForce() {
    Seen();
    return forced_;
}

std::vector<ShownItem> MenuItems(HWND menuWindow) {
    const auto menu = reinterpret_cast<HMENU>(Ask(menuWindow, MN_GETHMENU, 0, 0));
    std::vector<ShownItem> items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char caption[128] = {};
        MENUITEMINFOA info = {};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
        info.dwTypeData = caption;
        info.cch = sizeof caption;
        GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info);
        items.push_back({(info.fType & MFT_SEPARATOR) ? "-" : caption, (info.fState & MFS_GRAYED) != 0});
    }
    return items;
}

void PressInMenu(HWND menuWindow, char key) {
    if (key) PostMessageA(menuWindow, WM_CHAR, static_cast<WPARAM>(key), 1);
    else PostMessageA(menuWindow, WM_KEYDOWN, VK_ESCAPE, 1);
}

std::wstring DialogText(HWND dialog) {
    std::wstring text;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t part[2048] = {};
        GetWindowTextW(child, part, 2048);
        text += part;
        text += L"\n";
    }
    return text;
}

std::wstring ClipboardText() {
    if (!OpenClipboard(nullptr)) return L"(clipboard not opened)";
    std::wstring text = L"(none)";
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void EmptyTheClipboard() {
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
}

}  // namespace test

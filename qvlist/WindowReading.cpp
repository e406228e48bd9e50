#include "WindowReading.h"

#include <cwchar>

#include "TextCodes.h"
#include "WindowReport.h"

namespace qvlist {

namespace {

std::wstring WholeWideText(const wchar_t* buffer) {
    std::size_t length = wcsnlen(buffer, 81);
    // The cut at 79 may fall inside a pair: its first half is no character.
    if (length >= 79 && IS_HIGH_SURROGATE(buffer[length - 1])) --length;
    return std::wstring(buffer, length);
}

}  // namespace

void ReadWindow(HWND window, WindowText<char>& text) {
    char className[81] = {};
    char title[81] = {};
    ReadWindowA(window, className, title);
    text.className = BufferText(className);
    text.title = BufferText(title);
}

void ReadWindow(HWND window, WindowText<wchar_t>& text) {
    wchar_t className[81] = {};
    wchar_t title[81] = {};
    if (GetClassNameW(window, className, 80) <= 0) className[0] = L'\0';
    if (GetWindowTextW(window, title, 80) <= 0) title[0] = L'\0';
    text.className = WholeWideText(className);
    text.title = WholeWideText(title);
}

WindowText<char> ReadWindowBytes(HWND window, Reading reading) {
    WindowText<char> text;
    if (reading == Reading::Ansi) {
        ReadWindow(window, text);
    } else {
        WindowText<wchar_t> wide;
        ReadWindow(window, wide);
        text.className = Narrow(wide.className, CP_UTF8);
        text.title = Narrow(wide.title, CP_UTF8);
    }
    return text;
}

std::string ReadTitleBytes(HWND window, Reading reading) {
    if (reading == Reading::Ansi) {
        char title[81] = {};
        if (GetWindowTextA(window, title, 80) <= 0) title[0] = '\0';
        return BufferText(title);
    }
    wchar_t title[81] = {};
    if (GetWindowTextW(window, title, 80) <= 0) title[0] = L'\0';
    return Narrow(WholeWideText(title), CP_UTF8);
}

DWORD WindowProcessId(HWND window) {
    DWORD processId = 0;
    if (!GetWindowThreadProcessId(window, &processId)) return 0;
    return processId;
}

std::string HandleText(HWND window) {
    static const char kDigits[] = "0123456789ABCDEF";
    const auto value = reinterpret_cast<UINT_PTR>(window);
    std::string text = "0x";
    for (int shift = static_cast<int>(sizeof value * 8) - 4; shift >= 0; shift -= 4)
        text += kDigits[(value >> shift) & 0xF];
    return text;
}

}  // namespace qvlist

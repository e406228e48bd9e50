#include "WindowReading.h"

#include <cstring>
#include <cwchar>

#include "TextCodes.h"

namespace {

// A failed GetClassName leaves the previous window's class in the buffer.
template <class Char, class Call>
void Query(Call query, HWND window, NameBuffer<Char>& buffer) {
    if (query(window, buffer, kNameQueryCount) <= 0) buffer[0] = Char{};
}

}  // namespace

void ReadWindowA(HWND window, NameBuffer<char>& className, NameBuffer<char>& title) {
    Query<char>(GetClassNameA, window, className);
    ReadTitleA(window, title);
}

void ReadWindowW(HWND window, NameBuffer<wchar_t>& className, NameBuffer<wchar_t>& title) {
    Query<wchar_t>(GetClassNameW, window, className);
    ReadTitleW(window, title);
}

void ReadTitleA(HWND window, NameBuffer<char>& title) { Query<char>(GetWindowTextA, window, title); }
void ReadTitleW(HWND window, NameBuffer<wchar_t>& title) { Query<wchar_t>(GetWindowTextW, window, title); }

std::size_t WholeCharacters(const char* text, std::size_t length) {
    if (length < kNameMaxLength) return length;
    std::size_t i = 0;
    while (i < length) {
        if (IsDBCSLeadByte(static_cast<BYTE>(text[i]))) {
            if (i + 1 == length) return i;
            i += 2;
        } else {
            ++i;
        }
    }
    return length;
}

std::size_t BufferLength(const char* buffer) { return WholeCharacters(buffer, strnlen(buffer, kNameBufferSize)); }

std::string BufferText(const char* buffer) { return std::string(buffer, BufferLength(buffer)); }

std::wstring BufferText(const wchar_t* buffer) {
    std::size_t length = wcsnlen(buffer, kNameBufferSize);
    // The cut at 79 may fall inside a pair: its first half is no character.
    if (length >= kNameMaxLength && IS_HIGH_SURROGATE(buffer[length - 1])) --length;
    return std::wstring(buffer, length);
}

void ReadWindow(HWND window, WindowText<char>& text) {
    NameBuffer<char> className = {}, title = {};
    ReadWindowA(window, className, title);
    text.className = BufferText(className);
    text.title = BufferText(title);
}

void ReadWindow(HWND window, WindowText<wchar_t>& text) {
    NameBuffer<wchar_t> className = {}, title = {};
    ReadWindowW(window, className, title);
    text.className = BufferText(className);
    text.title = BufferText(title);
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

namespace {

void ReadClassA(HWND window, NameBuffer<char>& className) { Query<char>(GetClassNameA, window, className); }
void ReadClassW(HWND window, NameBuffer<wchar_t>& className) { Query<wchar_t>(GetClassNameW, window, className); }

// One of the two queries in the reading's width, as bytes.
std::string QueryBytes(HWND window, Reading reading, void (*ansi)(HWND, NameBuffer<char>&),
                       void (*wide)(HWND, NameBuffer<wchar_t>&)) {
    if (reading == Reading::Ansi) {
        NameBuffer<char> text = {};
        ansi(window, text);
        return BufferText(text);
    }
    NameBuffer<wchar_t> text = {};
    wide(window, text);
    return Narrow(BufferText(text), CP_UTF8);
}

}  // namespace

std::string ReadTitleBytes(HWND window, Reading reading) { return QueryBytes(window, reading, ReadTitleA, ReadTitleW); }

std::string ReadClassBytes(HWND window, Reading reading) { return QueryBytes(window, reading, ReadClassA, ReadClassW); }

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

// The wide reading, and the reading as the bytes qvlist writes: a source of
// its own, so that a program reading only ANSI text links none of it. No
// wide string: the text goes from the query buffers to bytes.
#include <cwchar>

#include "NameQuery.h"
#include "TextCodes.h"
#include "WindowReading.h"

void ReadWindowW(HWND window, NameBuffer<wchar_t>& className, NameBuffer<wchar_t>& title) {
    ReadClassW(window, className);
    ReadTitleW(window, title);
}

void ReadTitleW(HWND window, NameBuffer<wchar_t>& title) { Query<wchar_t>(GetWindowTextW, window, title); }
void ReadClassW(HWND window, NameBuffer<wchar_t>& className) { Query<wchar_t>(GetClassNameW, window, className); }

std::size_t BufferLength(const wchar_t* buffer) {
    std::size_t length = wcsnlen(buffer, kNameBufferSize);
    // The cut at 79 may fall inside a pair: its first half is no character.
    if (length >= kNameMaxLength && IS_HIGH_SURROGATE(buffer[length - 1])) --length;
    return length;
}

namespace {

std::string Utf8Text(const wchar_t* buffer) { return Narrow(buffer, BufferLength(buffer), CP_UTF8); }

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
    return Utf8Text(text);
}

}  // namespace

std::string ReadTitleBytes(HWND window, Reading reading) { return QueryBytes(window, reading, ReadTitleA, ReadTitleW); }

std::string ReadClassBytes(HWND window, Reading reading) { return QueryBytes(window, reading, ReadClassA, ReadClassW); }

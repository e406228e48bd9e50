// One window's class name and title, read as the report reads them: with the
// ANSI queries (code-page text, never half a character) or with the wide
// ones (UTF-16, never half a surrogate pair). Same 81-character buffers,
// count 80, at most 79 characters; a failed query reads as empty, so a
// window that died in between never shows another window's text.
#pragma once

#include <windows.h>

#include <string>

namespace qvlist {

enum class Reading { Ansi, Wide };

template <class Char>
struct WindowText {
    std::basic_string<Char> className, title;
};

void ReadWindow(HWND window, WindowText<char>& text);
void ReadWindow(HWND window, WindowText<wchar_t>& text);

// The reading as the bytes qvlist writes: ANSI, or UTF-8 when read wide.
WindowText<char> ReadWindowBytes(HWND window, Reading reading);

// The title alone, as ReadWindowBytes reads it.
std::string ReadTitleBytes(HWND window, Reading reading);

// The process that owns the window; 0 once the window is gone.
DWORD WindowProcessId(HWND window);

// "0x" and the handle in hex, as wide as a pointer: 8 or 16 digits.
std::string HandleText(HWND window);

}  // namespace qvlist

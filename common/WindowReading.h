// One window's class name and title, read as the report reads them: into
// buffers of 81 characters, the queries told 80, so at most 79 characters
// come back. With the ANSI queries the text is in the code page and never
// ends in half a character; with the wide ones it is UTF-16 and never ends
// in half a surrogate pair. A failed query reads as empty, so a window that
// died in between never shows another window's text.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

#include "NameBuffer.h"

// The two queries, once for each character width.
void ReadWindowA(HWND window, NameBuffer<char>& className, NameBuffer<char>& title);
void ReadWindowW(HWND window, NameBuffer<wchar_t>& className, NameBuffer<wchar_t>& title);
void ReadTitleA(HWND window, NameBuffer<char>& title);
void ReadTitleW(HWND window, NameBuffer<wchar_t>& title);
void ReadClassA(HWND window, NameBuffer<char>& className);
void ReadClassW(HWND window, NameBuffer<wchar_t>& className);

// A query buffer's text up to its first NUL, never ending in half a character.
std::size_t BufferLength(const char* buffer);
std::size_t BufferLength(const wchar_t* buffer);
std::string BufferText(const char* buffer);

// Under a double-byte code page, or UTF-8 as the ANSI code page, the
// platform's cut at 79 bytes can leave the first bytes of a character alone
// at the end: the length without them. codePage: CP_ACP or CP_UTF8.
std::size_t WholeCharacters(const char* text, std::size_t length, UINT codePage = CP_ACP);

// A query came back empty (a failed one does) and the window is gone: it
// gets no line, which would name a window that no longer exists.
bool Vanished(HWND window, bool queryEmpty);

enum class Reading { Ansi, Wide };

// The title, or the class name, as the bytes qvlist writes: ANSI, or UTF-8
// when read wide.
std::string ReadTitleBytes(HWND window, Reading reading);
std::string ReadClassBytes(HWND window, Reading reading);

// The process that owns the window; 0 once the window is gone.
DWORD WindowProcessId(HWND window);

// "0x" and the handle in hex, as wide as a pointer: 8 or 16 digits.
std::string HandleText(HWND window);

// Text between UTF-16 and the byte encodings qvlist writes: the ANSI code
// page or UTF-8. Characters a code page lacks become its default character.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

// From a buffer: no wide string for a program that has none.
std::string Narrow(const wchar_t* text, std::size_t length, UINT codePage);

template <class Wide>
std::string Narrow(const Wide& text, UINT codePage) {
    return Narrow(text.data(), text.size(), codePage);
}

// The number of UTF-16 characters the bytes make, and the conversion into a
// buffer of exactly that many: what Widen is made of.
std::size_t WideLength(const std::string& bytes, UINT codePage);
void WidenInto(const std::string& bytes, UINT codePage, wchar_t* text, std::size_t length);

// Into std::wstring, or into the window program's WideString: a program
// links only the string it asks for.
template <class Wide = std::wstring>
Wide Widen(const std::string& bytes, UINT codePage) {
    Wide text(WideLength(bytes, codePage), L'\0');
    if (!text.empty()) WidenInto(bytes, codePage, &text[0], text.size());
    return text;
}

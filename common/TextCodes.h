// Text between UTF-16 and the byte encodings qvlist writes: the ANSI code
// page or UTF-8. Characters a code page lacks become its default character.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

std::string Narrow(const std::wstring& text, UINT codePage);
// The same from a buffer: no std::wstring for a program that has none.
std::string Narrow(const wchar_t* text, std::size_t length, UINT codePage);
std::wstring Widen(const std::string& bytes, UINT codePage);

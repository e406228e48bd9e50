// Wide text for the window program. Not std::wstring: the library ships that
// one ready made, and a program that uses any of it links all of it, about
// 35 KB. A string of traits of its own is made where it is used, only the
// members used.
#pragma once

#include <string>

struct WideTraits : std::char_traits<wchar_t> {};

using WideString = std::basic_string<wchar_t, WideTraits>;

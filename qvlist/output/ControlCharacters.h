// A title or class name may hold CR, LF or any other control character: in
// a plain line each is a space, so one window is always one line and no
// program can name its window so as to forge another line.
#pragma once

#include <string>

namespace qvlist {

// Bytes below 0x20, and 0x7F, as spaces. No byte of a character of more
// bytes lies there, in UTF-8 or in a double-byte code page.
std::string BlankControlCharacters(std::string text);

}  // namespace qvlist

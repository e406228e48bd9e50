#include "Win32Error.h"

#include <windows.h>

#include <stdexcept>

namespace vcl {

std::string LastErrorText(const std::string& what) {
    const DWORD error = GetLastError();
    // Formatted by the platform: the library's string arithmetic weighs more in the exe.
    char number[16];
    wsprintfA(number, "%lu", error);
    std::string message = what;
    message.append(" failed: error ").append(number);
    char text[256] = {};
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                                  sizeof text, nullptr);
    while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r' || text[length - 1] == ' ')) --length;
    if (length > 0) message.append(" (").append(text, length).append(")");
    return message;
}

void ThrowLastError(const std::string& what) { throw std::runtime_error(LastErrorText(what)); }

}  // namespace vcl

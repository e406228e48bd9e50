#include "Win32Error.h"

#include <windows.h>

#include <stdexcept>

namespace vcl {

std::string LastErrorText(const std::string& what) {
    const DWORD error = GetLastError();
    std::string message = what + " failed: error " + std::to_string(error);
    char text[256] = {};
    if (FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                       sizeof text, nullptr)) {
        std::string system(text);
        while (!system.empty() && (system.back() == '\n' || system.back() == '\r' || system.back() == ' '))
            system.pop_back();
        message += " (" + system + ")";
    }
    return message;
}

void ThrowLastError(const std::string& what) { throw std::runtime_error(LastErrorText(what)); }

}  // namespace vcl

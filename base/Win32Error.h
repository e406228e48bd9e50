// Failures of Win32 calls as exceptions that carry GetLastError.
#pragma once

#include <string>

namespace vcl {

// "<what> failed: error N (system text)", for the last error.
std::string LastErrorText(const std::string& what);

// Throws std::runtime_error with LastErrorText(what).
[[noreturn]] void ThrowLastError(const std::string& what);

}  // namespace vcl

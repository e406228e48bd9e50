// Failures of Win32 calls as exceptions that carry GetLastError.
#pragma once

#include <string>

namespace vcl {

// Throws std::runtime_error "<what> failed: error N (system text)".
[[noreturn]] void ThrowLastError(const std::string& what);

}  // namespace vcl

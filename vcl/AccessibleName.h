// A control's name for screen readers where its window text is not what the
// user reads: the platform's own accessible object under another name, so
// role, state and value stay the platform's.
#pragma once

#include <windows.h>

#include <string>

namespace vcl {

// The answer to WM_GETOBJECT for the window's client object; 0 when the
// platform gives no object, and the window then answers as it would have.
LRESULT AccessibleObjectNamed(HWND window, const std::string& name, WPARAM wp) noexcept;

}  // namespace vcl

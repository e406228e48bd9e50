// The platform's wait cursor while the program works; the cursor from before
// comes back when the scope ends, by an exception too.
#pragma once

#include <windows.h>

namespace vcl {

class TBusyCursor {
public:
    TBusyCursor() : previous_(SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_WAIT)))) {}
    ~TBusyCursor() { SetCursor(previous_); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;

private:
    HCURSOR previous_;
};

}  // namespace vcl

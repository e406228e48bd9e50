// EnumWindows failing, for as long as the object lives: it hands over the
// first two windows, then returns FALSE with ERROR_ACCESS_DENIED, as a call
// cut short by the system would. The platform gives no way to make it fail.
#pragma once

#include <windows.h>

#include "WindowReport.h"

namespace test {

class FailingEnumeration {
public:
    // Calls before the first failing one that still succeed.
    explicit FailingEnumeration(int succeeding = 0) {
        succeeding_ = succeeding;
        EnumerateTopLevelWindows = Fail;
    }
    ~FailingEnumeration() { EnumerateTopLevelWindows = EnumWindows; }
    FailingEnumeration(const FailingEnumeration&) = delete;
    FailingEnumeration& operator=(const FailingEnumeration&) = delete;

private:
    struct Forward {
        WNDENUMPROC proc;
        LPARAM param;
        int left;
    };
    static BOOL CALLBACK Some(HWND window, LPARAM forward) {
        auto& f = *reinterpret_cast<Forward*>(forward);
        return f.left-- > 0 && f.proc(window, f.param);
    }
    static BOOL WINAPI Fail(WNDENUMPROC proc, LPARAM param) {
        if (succeeding_ > 0) {
            --succeeding_;
            return EnumWindows(proc, param);
        }
        Forward forward{proc, param, 2};
        EnumWindows(Some, reinterpret_cast<LPARAM>(&forward));
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    static inline int succeeding_ = 0;
};

}  // namespace test

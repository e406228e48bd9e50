#include "act/RoundTrip.h"

#include <algorithm>
#include <cmath>

#include "Milliseconds.h"

namespace qvlist {

Answer RoundTrip(HWND window, double deadline) {
    const double left = deadline - NowMs();
    if (left < 1) return IsWindow(window) ? Answer::Late : Answer::Gone;
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, static_cast<DWORD>(std::ceil(std::min(left, 4.0e9))),
                            &result))
        return Answer::Answered;
    return IsWindow(window) ? Answer::Late : Answer::Gone;
}

void Breath() {
    for (const double end = NowMs() + 1; NowMs() < end;) SwitchToThread();
}

}  // namespace qvlist

#include "act/RoundTrip.h"

#include "Milliseconds.h"
#include "TimedMessage.h"

namespace qvlist {

Answer RoundTrip(HWND window, const Deadline& deadline) {
    const DWORD limit = deadline.CallLimit();
    if (limit == 0) return IsWindow(window) ? Answer::Late : Answer::Gone;
    DWORD_PTR result = 0;
    if (SendWithin(window, WM_NULL, 0, 0, limit, result)) return Answer::Answered;
    const DWORD error = GetLastError();
    if (!IsWindow(window)) return Answer::Gone;
    SetLastError(error);
    return RanOutOfTime(error) ? Answer::Late : Answer::Refused;
}

void Breath() {
    for (const double end = NowMs() + 1; NowMs() < end;) SwitchToThread();
}

}  // namespace qvlist

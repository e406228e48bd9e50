/*
 * Waits for the watch while dispatching the thread's messages, so the hook's deliveries run, and
 * spaces comparisons so they take at most 3% of the time.
 */
#include "watch/WatchPace.h"

#include <algorithm>

#include "Milliseconds.h"

namespace qvlist {

namespace {

constexpr double kComparingShare = 0.03;

}  // namespace

Woken WaitUntil(double when, const HANDLE* stops, DWORD count, const CreationEvents& creations) {
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        // Polled before waiting: a stop already signalled wins over pending creations.
        if (WaitForMultipleObjects(count, stops, FALSE, 0) < WAIT_OBJECT_0 + count) return Woken::Stop;
        if (creations.Pending()) return Woken::Created;
        const double left = when - NowMs();
        if (left <= 0) return Woken::Time;
        // The +1 keeps the wait from ending just short of when; any input wakes it, and the loop
        // dispatches and checks again.
        const DWORD r = MsgWaitForMultipleObjects(count, stops, FALSE, static_cast<DWORD>(left) + 1, QS_ALLINPUT);
        if (r < WAIT_OBJECT_0 + count) return Woken::Stop;
        if (r == WAIT_TIMEOUT) return Woken::Time;
    }
}

double NextComparison(double start, double intervalMs, double cost) {
    return start + std::max(intervalMs, cost / kComparingShare);
}

}  // namespace qvlist

// The one time limit of a run: made once, from its timeout or none, and
// asked by every wait, message and pick for the time it has left, so what
// one step took is gone for the next.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "Milliseconds.h"

class Deadline {
public:
    // No limit.
    Deadline() = default;
    // timeoutMs from now; an infinite timeout is no limit.
    static Deadline After(double timeoutMs) { return Deadline(NowMs() + timeoutMs); }

    bool Limited() const { return std::isfinite(at_); }
    // When it passes, by NowMs's clock; infinity without a limit.
    double AtMs() const { return at_; }
    // What is left: 0 once passed, infinity without a limit.
    double LeftMs() const {
        const double left = at_ - NowMs();
        return left > 0 ? left : 0;
    }
    bool Passed() const { return NowMs() >= at_; }
    // The limit for a call that takes whole milliseconds: what is left,
    // rounded up, at most capMs; 0 once less than 1 ms is left (too late to
    // ask at all).
    DWORD CallLimit(double capMs = kLongestCallMs) const {
        const double left = std::min(at_ - NowMs(), capMs);
        return left < 1 ? 0 : static_cast<DWORD>(std::ceil(left));
    }

    // Some 46 days: no call is given more, nor INFINITE by mistake.
    static constexpr double kLongestCallMs = 4.0e9;

private:
    explicit Deadline(double atMs) : at_(atMs) {}
    double at_ = std::numeric_limits<double>::infinity();
};

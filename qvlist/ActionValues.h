// The values the action switches take, read strictly: anything else throws
// BadCommandLine naming the value.
#pragma once

#include <string>

#include "Options.h"
#include "WindowAction.h"

namespace qvlist {

// Decimal digits with at most one point, and nothing else: no sign, no
// exponent, no hex, no blanks.
double PlainNumber(const std::wstring& value);

// /move X,Y or X,Y,W,H: whole pixels; X and Y may be negative, W and H are
// positive.
WindowPlace ParseMoveValue(const std::wstring& value);

// /topmost on|off, in any letter case.
bool ParseTopmostValue(const std::wstring& value);

// /timeout SECONDS: a positive number, fractions allowed; in milliseconds.
double ParseTimeoutValue(const std::wstring& value);

}  // namespace qvlist

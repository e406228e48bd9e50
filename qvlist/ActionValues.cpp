#include "ActionValues.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <vector>

#include "TextCodes.h"

namespace qvlist {

namespace {

[[noreturn]] void Bad(const std::string& what, const std::wstring& value) {
    throw BadCommandLine(what + " \"" + Narrow(value, CP_ACP) + "\"");
}

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// A whole number of pixels: digits, perhaps after a minus sign; false for
// anything else or beyond an int.
bool Pixels(const std::wstring& part, long long& n) {
    const bool negative = !part.empty() && part[0] == L'-';
    const std::wstring digits = part.substr(negative ? 1 : 0);
    if (digits.empty() || digits.size() > 10 || !std::all_of(digits.begin(), digits.end(), IsDigit)) return false;
    n = 0;
    for (const wchar_t c : digits) n = n * 10 + (c - L'0');
    if (n > INT_MAX) return false;
    if (negative) n = -n;
    return true;
}

}  // namespace

double PlainNumber(const std::wstring& value) {
    const bool digits = std::any_of(value.begin(), value.end(), IsDigit);
    const bool plain = std::all_of(value.begin(), value.end(), [](wchar_t c) { return IsDigit(c) || c == L'.'; });
    if (!digits || !plain || std::count(value.begin(), value.end(), L'.') > 1) Bad("not a number:", value);
    const double n = std::wcstod(value.c_str(), nullptr);
    if (!std::isfinite(n)) Bad("not a number:", value);
    return n;
}

WindowPlace ParseMoveValue(const std::wstring& value) {
    std::vector<std::wstring> parts(1);
    for (const wchar_t c : value) {
        if (c == L',') parts.emplace_back();
        else parts.back() += c;
    }
    long long n[4] = {};
    bool numbers = parts.size() == 2 || parts.size() == 4;
    for (std::size_t i = 0; numbers && i < parts.size(); ++i) numbers = Pixels(parts[i], n[i]);
    if (!numbers) Bad("/move needs X,Y or X,Y,W,H in whole pixels, not", value);
    WindowPlace place;
    place.x = static_cast<int>(n[0]);
    place.y = static_cast<int>(n[1]);
    if (parts.size() == 4) {
        if (n[2] < 1 || n[3] < 1) Bad("/move needs a width and a height above 0, not", value);
        // The window's right and bottom edges must be pixels too.
        if (n[0] + n[2] > INT_MAX || n[1] + n[3] > INT_MAX) Bad("/move reaches beyond the pixels a screen has:", value);
        place.sized = true;
        place.width = static_cast<int>(n[2]);
        place.height = static_cast<int>(n[3]);
    }
    return place;
}

bool ParseTopmostValue(const std::wstring& value) {
    std::wstring lower = value;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    if (lower == L"on") return true;
    if (lower == L"off") return false;
    Bad("/topmost needs on or off, not", value);
}

double ParseTimeoutValue(const std::wstring& value) {
    const double seconds = PlainNumber(value);
    // Beyond a million years there is nothing left to wait for.
    if (!(seconds > 0) || seconds > 3.0e13) Bad("/timeout needs a positive number of seconds, not", value);
    return seconds * 1000.0;
}

}  // namespace qvlist

#include "command/SwitchValues.h"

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

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

int HexDigit(wchar_t c) {
    if (IsDigit(c)) return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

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

// Whole pixels separated by commas: false unless there are `count` of them.
bool PixelList(const std::wstring& value, std::size_t count, long long* n) {
    std::vector<std::wstring> parts(1);
    for (const wchar_t c : value) {
        if (c == L',') parts.emplace_back();
        else parts.back() += c;
    }
    if (parts.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i)
        if (!Pixels(parts[i], n[i])) return false;
    return true;
}

}  // namespace

void BadArgument(const std::string& what, const std::wstring& argument, const std::wstring& about) {
    throw BadCommandLine(what + " \"" + Narrow(argument, CP_ACP) + "\"", argument, about);
}

double PlainNumber(const std::wstring& value, const std::string& what) {
    const bool digits = std::any_of(value.begin(), value.end(), IsDigit);
    const bool plain = std::all_of(value.begin(), value.end(), [](wchar_t c) { return IsDigit(c) || c == L'.'; });
    if (!digits || !plain || std::count(value.begin(), value.end(), L'.') > 1) BadArgument(what, value);
    const double n = std::wcstod(value.c_str(), nullptr);
    if (!std::isfinite(n)) BadArgument(what, value);
    return n;
}

unsigned long long WholeNumber(const std::wstring& value, bool hexAllowed, unsigned long long limit,
                               const std::string& what) {
    const bool hex = hexAllowed && value.size() > 2 && value[0] == L'0' && (value[1] == L'x' || value[1] == L'X');
    const unsigned base = hex ? 16 : 10;
    if (value.empty()) BadArgument(what, value);
    unsigned long long n = 0;
    for (std::size_t i = hex ? 2 : 0; i < value.size(); ++i) {
        const int digit = hex ? HexDigit(value[i]) : IsDigit(value[i]) ? value[i] - L'0' : -1;
        if (digit < 0) BadArgument(what, value);
        const auto d = static_cast<unsigned>(digit);
        if (n > (limit - d) / base) BadArgument(what, value);
        n = n * base + d;
    }
    return n;
}

double Seconds(const std::wstring& value, const std::string& what) {
    const double seconds = PlainNumber(value, what);
    // Beyond a million years there is nothing left to wait for.
    if (!(seconds > 0) || seconds > 3.0e13) BadArgument(what, value);
    return seconds * 1000.0;
}

WindowPlace ParseMoveValue(const std::wstring& value) {
    long long n[4] = {};
    const bool sized = PixelList(value, 4, n);
    if (!sized && !PixelList(value, 2, n)) BadArgument("/move needs X,Y or X,Y,W,H in whole pixels, not", value);
    WindowPlace place;
    place.x = static_cast<int>(n[0]);
    place.y = static_cast<int>(n[1]);
    if (sized) {
        if (n[2] < 1 || n[3] < 1) BadArgument("/move needs a width and a height above 0, not", value);
        // The window's right and bottom edges must be pixels too.
        if (n[0] + n[2] > INT_MAX || n[1] + n[3] > INT_MAX)
            BadArgument("/move reaches beyond the pixels a screen has:", value);
        place.sized = true;
        place.width = static_cast<int>(n[2]);
        place.height = static_cast<int>(n[3]);
    }
    return place;
}

POINT ParsePointValue(const std::wstring& value) {
    long long n[2] = {};
    if (!PixelList(value, 2, n)) BadArgument("/point needs X,Y in whole screen pixels, not", value);
    return {static_cast<LONG>(n[0]), static_cast<LONG>(n[1])};
}

int ParseControlId(const std::wstring& value) {
    const std::string need = "/controlid needs a control ID (decimal, a minus sign allowed, or 0x and hex digits), not";
    if (value.empty() || value[0] != L'-')
        return static_cast<int>(static_cast<unsigned>(WholeNumber(value, true, 0xFFFFFFFFull, need)));
    // Decimal digits alone after the sign: a hex form is the 32 bits themselves.
    if (value.size() == 1) BadArgument(need, value);
    unsigned long long n = 0;
    for (std::size_t i = 1; i < value.size(); ++i) {
        if (!IsDigit(value[i])) BadArgument(need, value);
        n = n * 10 + static_cast<unsigned>(value[i] - L'0');
        if (n > 0x80000000ull) BadArgument(need, value);
    }
    return static_cast<int>(-static_cast<long long>(n));
}

bool ParseTopmostValue(const std::wstring& value) {
    std::wstring lower = value;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    if (lower == L"on") return true;
    if (lower == L"off") return false;
    BadArgument("/topmost needs on or off, not", value);
}

double ParseTimeoutValue(const std::wstring& value) {
    const double ms = Seconds(value, "/timeout needs a positive number of seconds, not");
    // The platform's longest wait short of for ever: more would wrap around or never end.
    if (std::ceil(ms) > 4294967294.0) BadArgument("/timeout needs at most 4294967 seconds (49 days), not", value);
    return ms;
}

std::wstring ParseHexText(const std::wstring& value, const std::string& what) {
    if (value.empty() || value.size() % 2) BadArgument(what, value);
    std::string bytes;
    for (std::size_t i = 0; i < value.size(); i += 2) {
        const int high = HexDigit(value[i]), low = HexDigit(value[i + 1]);
        if (high < 0 || low < 0) BadArgument(what, value);
        bytes += static_cast<char>(high * 16 + low);
    }
    // Bytes that are no UTF-8 would match by their replacement characters.
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0) <= 0)
        BadArgument(what, value);
    return Widen(bytes, CP_UTF8);
}

}  // namespace qvlist

// The locale order behind TStringList's sort, for 8-bit and wide strings
// alike. Only the base library's sources include it: each form of string has
// a source of its own, so a program that sorts no wide strings links no wide
// strings.
#pragma once

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace vcl {

namespace locale_order {

constexpr DWORD kSortFlags = NORM_IGNORECASE;

// The A and W forms of the two locale calls, for one template.
inline int MapSortKey(LCID locale, const char* s, int len, void* key, int size) {
    return LCMapStringA(locale, LCMAP_SORTKEY | kSortFlags, s, len, static_cast<LPSTR>(key), size);
}
inline int MapSortKey(LCID locale, const wchar_t* s, int len, void* key, int size) {
    return LCMapStringW(locale, LCMAP_SORTKEY | kSortFlags, s, len, static_cast<LPWSTR>(key), size);
}
inline int CompareText(const char* a, int la, const char* b, int lb) {
    return CompareStringA(LOCALE_USER_DEFAULT, kSortFlags, a, la, b, lb);
}
inline int CompareText(const wchar_t* a, int la, const wchar_t* b, int lb) {
    return CompareStringW(LOCALE_USER_DEFAULT, kSortFlags, a, la, b, lb);
}

template <class String>
int Length(const String& s) {
    return static_cast<int>(std::min<std::size_t>(s.size(), INT_MAX));
}

// memcmp's order, eight bytes a step: the platform's memcmp may go a byte at
// a time, and keys of neighbouring lines share long beginnings.
inline int CompareBytes(const char* a, const char* b, std::size_t size) {
    for (; size >= 8; a += 8, b += 8, size -= 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        if (x != y) return __builtin_bswap64(x) < __builtin_bswap64(y) ? -1 : 1;
    }
    for (; size; ++a, ++b, --size)
        if (*a != *b) return static_cast<unsigned char>(*a) < static_cast<unsigned char>(*b) ? -1 : 1;
    return 0;
}

// Two runs of bytes (sort keys, or texts by their bytes) in that order; the
// shorter first where one begins the other.
inline int CompareRuns(const char* a, std::size_t aSize, const char* b, std::size_t bSize) {
    const int c = CompareBytes(a, b, std::min(aSize, bSize));
    if (c != 0) return c;
    return aSize < bSize ? -1 : aSize > bSize ? 1 : 0;
}

// Appends the sort key of s (not empty) to out, a vector of bytes; false,
// with out as it was, when the locale code refuses.
template <class Char, class Byte>
bool AppendSortKey(LCID locale, const Char* s, int len, std::vector<Byte>& out) {
    static_assert(sizeof(Byte) == 1, "keys are bytes");
    // Room for any report line's key spares asking for the size first, which
    // would double the locale calls.
    Byte scratch[1024];
    const int got = MapSortKey(locale, s, len, scratch, static_cast<int>(sizeof scratch));
    if (got > 0) {
        out.insert(out.end(), scratch, scratch + got);
        return true;
    }
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return false;
    const int need = MapSortKey(locale, s, len, nullptr, 0);
    if (need <= 0) return false;
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(need));
    if (MapSortKey(locale, s, len, &out[at], need) == need) return true;
    out.resize(at);
    return false;
}

// Sort keys compared with memcmp order as CompareString does, but cost one
// call into the locale code per line instead of one per comparison.
struct SortKeys {
    std::vector<BYTE> bytes;          // all keys, back to back
    std::vector<std::size_t> offset;  // key i is [offset[i], offset[i + 1])

    template <class String>
    bool Build(const std::vector<String>& strings) {
        offset.reserve(strings.size() + 1);
        offset.push_back(0);
        for (const String& s : strings) {
            if (!s.empty() && !AppendSortKey(LOCALE_USER_DEFAULT, s.data(), Length(s), bytes)) return false;
            offset.push_back(bytes.size());
        }
        return true;
    }

    int Compare(std::size_t a, std::size_t b) const {
        const auto* keys = reinterpret_cast<const char*>(bytes.data());
        return CompareRuns(keys + offset[a], offset[a + 1] - offset[a], keys + offset[b], offset[b + 1] - offset[b]);
    }
};

template <class String>
int CompareLocale(const String& a, const String& b) {
    if (a.empty() || b.empty()) return !a.empty() - !b.empty();
    const int r = CompareText(a.data(), Length(a), b.data(), Length(b));
    if (r == 0) throw std::runtime_error("CompareString failed, error " + std::to_string(GetLastError()));
    return r - CSTR_EQUAL;
}

template <class String>
std::vector<std::size_t> Order(const std::vector<String>& strings) {
    std::vector<std::size_t> order(strings.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    if (strings.size() < 2) return order;

    SortKeys keys;
    if (keys.Build(strings)) {
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            const int c = keys.Compare(a, b);
            return c != 0 ? c < 0 : strings[a] < strings[b];
        });
    } else {
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            const int c = CompareLocale(strings[a], strings[b]);
            return c != 0 ? c < 0 : strings[a] < strings[b];
        });
    }
    return order;
}

}  // namespace locale_order

}  // namespace vcl

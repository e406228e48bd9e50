// The locale order behind TStringList's sort, for 8-bit and wide strings
// alike. Only vcl's sources include it: each form of string has a source of
// its own, so a program that sorts no wide strings links no wide strings.
#pragma once

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

namespace vcl {

namespace locale_order {

constexpr DWORD kSortFlags = NORM_IGNORECASE;

// The A and W forms of the two locale calls, for one template.
inline int MapSortKey(const char* s, int len, BYTE* key, int size) {
    return LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | kSortFlags, s, len, reinterpret_cast<LPSTR>(key), size);
}
inline int MapSortKey(const wchar_t* s, int len, BYTE* key, int size) {
    return LCMapStringW(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | kSortFlags, s, len, reinterpret_cast<LPWSTR>(key), size);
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
            if (!s.empty()) {
                const int need = MapSortKey(s.data(), Length(s), nullptr, 0);
                if (need <= 0) return false;
                const std::size_t at = bytes.size();
                bytes.resize(at + static_cast<std::size_t>(need));
                if (MapSortKey(s.data(), Length(s), &bytes[at], need) != need) return false;
            }
            offset.push_back(bytes.size());
        }
        return true;
    }

    int Compare(std::size_t a, std::size_t b) const {
        const std::size_t la = offset[a + 1] - offset[a], lb = offset[b + 1] - offset[b];
        const int c = std::memcmp(bytes.data() + offset[a], bytes.data() + offset[b], std::min(la, lb));
        if (c != 0) return c;
        return la < lb ? -1 : la > lb ? 1 : 0;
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

#include "StringList.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <stdexcept>

namespace vcl {

namespace {

constexpr DWORD kSortFlags = NORM_IGNORECASE;

// Sort keys compared with memcmp order as CompareStringA does, but cost one
// call into the locale code per line instead of one per comparison.
struct SortKeys {
    std::string bytes;                // all keys, back to back
    std::vector<std::size_t> offset;  // key i is [offset[i], offset[i + 1])

    bool Build(const std::vector<std::string>& strings) {
        offset.reserve(strings.size() + 1);
        offset.push_back(0);
        for (const std::string& s : strings) {
            if (!s.empty()) {
                const int len = static_cast<int>(std::min<std::size_t>(s.size(), INT_MAX));
                const int need = LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | kSortFlags,
                                              s.data(), len, nullptr, 0);
                if (need <= 0) return false;
                const std::size_t at = bytes.size();
                bytes.resize(at + static_cast<std::size_t>(need));
                if (LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | kSortFlags, s.data(), len,
                                 reinterpret_cast<LPSTR>(&bytes[at]), need) != need)
                    return false;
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

}  // namespace

int CompareLocaleText(const std::string& a, const std::string& b) {
    const int la = static_cast<int>(std::min<std::size_t>(a.size(), INT_MAX));
    const int lb = static_cast<int>(std::min<std::size_t>(b.size(), INT_MAX));
    if (la == 0 || lb == 0) return (la != 0) - (lb != 0);
    const int r = CompareStringA(LOCALE_USER_DEFAULT, kSortFlags, a.data(), la, b.data(), lb);
    if (r == 0) throw std::runtime_error("CompareStringA failed, error " + std::to_string(GetLastError()));
    return r - CSTR_EQUAL;
}

void TStringList::AddStrings(const TStringList& other) {
    strings_.insert(strings_.end(), other.strings_.begin(), other.strings_.end());
}

void TStringList::Sort() {
    if (strings_.size() < 2) return;
    std::vector<std::size_t> order(strings_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});

    SortKeys keys;
    if (keys.Build(strings_)) {
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            const int c = keys.Compare(a, b);
            return c != 0 ? c < 0 : strings_[a] < strings_[b];
        });
    } else {
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            const int c = CompareLocaleText(strings_[a], strings_[b]);
            return c != 0 ? c < 0 : strings_[a] < strings_[b];
        });
    }

    std::vector<std::string> sorted;
    sorted.reserve(strings_.size());
    for (std::size_t i : order) sorted.push_back(std::move(strings_[i]));
    strings_.swap(sorted);
}

std::string TStringList::Text() const {
    std::size_t size = 0;
    for (const std::string& s : strings_) size += s.size() + 2;
    std::string text;
    text.reserve(size);
    for (const std::string& s : strings_) {
        text += s;
        text += "\r\n";
    }
    return text;
}

}  // namespace vcl

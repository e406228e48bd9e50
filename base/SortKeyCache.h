// The lines of the last sort, with their sort keys and the order they took.
// A report made again a moment later holds mostly the same lines: those cost
// no call into the locale code and no key comparison.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vcl {

class TSortKeyCache {
public:
    // The locale order (LocaleOrder.h), by the given locale's keys; keeps
    // these lines for the next call. When it fails, what it kept stays as it was.
    std::vector<std::size_t> Order(const std::vector<std::string>& strings, LCID locale);

private:
    static constexpr std::uint32_t kNoPlace = UINT32_MAX;

    struct Line {
        std::uint32_t hash;
        std::uint32_t textAt, textSize, keyAt, keySize;  // in Kept::bytes
        std::uint32_t place;  // among the distinct lines of the sort that kept it
    };

    struct Kept {
        LCID locale = 0;
        std::vector<char> bytes;           // each line's text, then its key
        std::vector<Line> lines;
        std::vector<std::uint32_t> slots;  // open addressing: 1 + index into lines, 0 free

        // The slot that holds the text, or the free one where it would go.
        std::size_t Slot(const std::string& text, std::uint32_t hash) const;
        const Line* Find(const std::string& text, std::uint32_t hash) const;
        int Compare(const Line& a, const Line& b) const;  // by key, then by bytes
    };

    Kept kept_;
};

}  // namespace vcl

#include "SortKeyCache.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <numeric>

#include "LocaleOrder.h"

namespace vcl {

namespace {

std::uint32_t Hash(const std::string& s) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (const char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

// Twice the lines, a power of two: probes stay short, and the size follows
// the count alone, so the same lines always hold the same memory.
std::size_t SlotCount(std::size_t lines) {
    std::size_t n = 16;
    while (n < 2 * lines) n *= 2;
    return n;
}

bool SameText(const std::vector<char>& bytes, std::uint32_t at, std::uint32_t size, const std::string& text) {
    return size == text.size() && locale_order::CompareBytes(bytes.data() + at, text.data(), size) == 0;
}

}  // namespace

std::size_t TSortKeyCache::Kept::Slot(const std::string& text, std::uint32_t hash) const {
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        if (slots[i] == 0) return i;
        const Line& line = lines[slots[i] - 1];
        if (line.hash == hash && SameText(bytes, line.textAt, line.textSize, text)) return i;
    }
}

const TSortKeyCache::Line* TSortKeyCache::Kept::Find(const std::string& text, std::uint32_t hash) const {
    if (slots.empty()) return nullptr;
    const std::uint32_t slot = slots[Slot(text, hash)];
    return slot ? &lines[slot - 1] : nullptr;
}

int TSortKeyCache::Kept::Compare(const Line& a, const Line& b) const {
    using locale_order::CompareRuns;
    const int c = CompareRuns(bytes.data() + a.keyAt, a.keySize, bytes.data() + b.keyAt, b.keySize);
    return c != 0 ? c : CompareRuns(bytes.data() + a.textAt, a.textSize, bytes.data() + b.textAt, b.textSize);
}

std::vector<std::size_t> TSortKeyCache::Order(const std::vector<std::string>& strings, LCID locale) {
    const std::size_t count = strings.size();
    std::size_t textBytes = 0;
    for (const std::string& s : strings) textBytes += s.size();
    // Offsets are 32-bit; a sort that large goes without the cache.
    if (count < 2 || count > UINT32_MAX / 4 || textBytes > UINT32_MAX / 32) return locale_order::Order(strings);

    const Kept* last = kept_.locale == locale ? &kept_ : nullptr;
    Kept next;
    next.locale = locale;
    next.slots.assign(SlotCount(count), 0);
    next.lines.reserve(count);
    next.bytes.reserve(textBytes * 4);
    std::vector<std::uint32_t> lineOf(count);

    for (std::size_t i = 0; i < count; ++i) {
        const std::string& s = strings[i];
        const std::uint32_t hash = Hash(s);
        std::uint32_t* slot = &next.slots[next.Slot(s, hash)];
        if (*slot == 0) {
            Line line{hash, static_cast<std::uint32_t>(next.bytes.size()), static_cast<std::uint32_t>(s.size()), 0, 0,
                      kNoPlace};
            next.bytes.insert(next.bytes.end(), s.begin(), s.end());
            line.keyAt = static_cast<std::uint32_t>(next.bytes.size());
            if (const Line* known = last ? last->Find(s, hash) : nullptr) {
                const char* key = last->bytes.data() + known->keyAt;
                next.bytes.insert(next.bytes.end(), key, key + known->keySize);
                line.place = known->place;
            } else if (!s.empty() &&
                       !locale_order::AppendSortKey(locale, s.data(), static_cast<int>(s.size()), next.bytes)) {
                return locale_order::Order(strings);
            }
            if (next.bytes.size() >= UINT32_MAX) return locale_order::Order(strings);
            line.keySize = static_cast<std::uint32_t>(next.bytes.size() - line.keyAt);
            next.lines.push_back(line);
            *slot = static_cast<std::uint32_t>(next.lines.size());
        }
        lineOf[i] = *slot - 1;
    }

    // Lines both sorts saw keep the order the last one found; only the new
    // ones need their keys compared.
    std::vector<std::uint32_t> sorted(next.lines.size());
    std::iota(sorted.begin(), sorted.end(), 0u);
    std::sort(sorted.begin(), sorted.end(), [&](std::uint32_t a, std::uint32_t b) {
        const Line& la = next.lines[a];
        const Line& lb = next.lines[b];
        if (la.place != kNoPlace && lb.place != kNoPlace) return la.place < lb.place;
        return next.Compare(la, lb) < 0;
    });
    for (std::uint32_t p = 0; p < sorted.size(); ++p) next.lines[sorted[p]].place = p;

    // Each string to the place of its line; equal strings keep their input order.
    std::vector<std::size_t> start(sorted.size() + 1, 0);
    for (std::size_t i = 0; i < count; ++i) ++start[next.lines[lineOf[i]].place + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<std::size_t> order(count);
    for (std::size_t i = 0; i < count; ++i) order[start[next.lines[lineOf[i]].place]++] = i;

    // Exactly sized: what is kept depends on the lines alone, not on their
    // order or on the sort before.
    next.bytes.shrink_to_fit();
    next.lines.shrink_to_fit();
    kept_ = std::move(next);
    return order;
}

}  // namespace vcl

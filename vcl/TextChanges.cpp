#include "TextChanges.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace vcl {

namespace {

class Lines {
public:
    explicit Lines(std::wstring_view text) : text_(text) {
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t found = text.find(L"\r\n", at);
            const std::size_t end = found == std::wstring_view::npos ? text.size() : found + 2;
            starts_.push_back(at);
            hashes_.push_back(std::hash<std::wstring_view>{}(text.substr(at, end - at)));
            at = end;
        }
        starts_.push_back(text.size());
    }

    std::size_t Count() const { return hashes_.size(); }
    std::size_t Start(std::size_t line) const { return starts_[line]; }
    bool Same(std::size_t line, const Lines& other, std::size_t otherLine) const {
        return hashes_[line] == other.hashes_[otherLine] && Line(line) == other.Line(otherLine);
    }

private:
    std::wstring_view Line(std::size_t i) const { return text_.substr(starts_[i], starts_[i + 1] - starts_[i]); }

    std::wstring_view text_;
    std::vector<std::size_t> starts_;  // one more than lines: the end
    std::vector<std::size_t> hashes_;
};

// Line indices: [oldBegin, oldEnd) of before becomes [newBegin, newEnd) of after.
using LineRun = TChangedRun;

// The shortest edit script (Myers, 1986) from lines [aLo, aEnd) of a to
// [bLo, bEnd) of b, as runs of line indices; nothing beyond maxEdits edits.
// Its cost grows with the lines times the edits: few changes are found fast.
std::optional<std::vector<LineRun>> ShortestEdit(const Lines& a, std::size_t aLo, std::size_t aEnd, const Lines& b,
                                                 std::size_t bLo, std::size_t bEnd, std::size_t maxEdits) {
    using Index = std::ptrdiff_t;
    const Index n = static_cast<Index>(aEnd - aLo), m = static_cast<Index>(bEnd - bLo);
    const Index limit = std::min<Index>(n + m, static_cast<Index>(maxEdits));
    std::vector<Index> v(static_cast<std::size_t>(2 * limit + 3), 0);
    const auto at = [&](Index k) -> Index& { return v[static_cast<std::size_t>(k + limit + 1)]; };
    // Round d keeps x for diagonals -d, -d + 2, ..., d: d + 1 values from d(d+1)/2 on.
    std::vector<Index> trace;
    const auto traced = [&](Index d, Index k) { return trace[static_cast<std::size_t>(d * (d + 1) / 2 + (k + d) / 2)]; };
    // Into diagonal k from k + 1 (a line of b added) or from k - 1 (a line of a removed).
    const auto fromAbove = [](Index d, Index k, const auto& x) { return k == -d || (k != d && x(k - 1) < x(k + 1)); };

    for (Index d = 0; d <= limit; ++d) {
        for (Index k = -d; k <= d; k += 2) {
            Index x = fromAbove(d, k, at) ? at(k + 1) : at(k - 1) + 1;
            Index y = x - k;
            while (x < n && y < m &&
                   a.Same(aLo + static_cast<std::size_t>(x), b, bLo + static_cast<std::size_t>(y))) {
                ++x;
                ++y;
            }
            at(k) = x;
            if (x < n || y < m) continue;

            // Back from the end, one edit a round, to the start.
            std::vector<LineRun> runs;
            for (Index e = d; e > 0; --e) {
                const Index kk = x - y;
                const bool insertion = fromAbove(e, kk, [&](Index k) { return traced(e - 1, k); });
                const Index prevK = insertion ? kk + 1 : kk - 1;
                const Index prevX = traced(e - 1, prevK), prevY = prevX - prevK;
                const Index midX = insertion ? prevX : prevX + 1, midY = midX - kk;
                const auto u = [](Index i, std::size_t lo) { return lo + static_cast<std::size_t>(i); };
                if (!runs.empty() && runs.back().oldBegin == u(midX, aLo) && runs.back().newBegin == u(midY, bLo)) {
                    runs.back().oldBegin = u(prevX, aLo);
                    runs.back().newBegin = u(prevY, bLo);
                } else {
                    runs.push_back({u(prevX, aLo), u(midX, aLo), u(prevY, bLo), u(midY, bLo)});
                }
                x = prevX;
                y = prevY;
            }
            std::reverse(runs.begin(), runs.end());
            return runs;
        }
        for (Index k = -d; k <= d; k += 2) trace.push_back(at(k));
    }
    return std::nullopt;
}

// Lines alike at both ends are no change; what lies between is compared.
struct Middle {
    std::size_t head, aEnd, bEnd;
};

Middle MiddleOf(const Lines& a, const Lines& b) {
    std::size_t head = 0;
    while (head < a.Count() && head < b.Count() && a.Same(head, b, head)) ++head;
    std::size_t tail = 0;
    while (tail < a.Count() - head && tail < b.Count() - head &&
           a.Same(a.Count() - 1 - tail, b, b.Count() - 1 - tail))
        ++tail;
    return {head, a.Count() - tail, b.Count() - tail};
}

TChangedRun InCharacters(const LineRun& r, const Lines& a, const Lines& b) {
    return {a.Start(r.oldBegin), a.Start(r.oldEnd), b.Start(r.newBegin), b.Start(r.newEnd)};
}

// Costs in units of one line of a whole-text WM_SETTEXT (Wine 8's EDIT: 20-45
// µs a line on a 2-core machine). One EM_SETSEL + EM_REPLACESEL into the
// memo, undrawn, costs about 1 ms there, 30-50 lines: counted as 100. Each
// line it adds costs about 1.5 lines, each it removes about a quarter.
// Putting caret and view back is one more replacement.
constexpr double kReplacement = 100, kAddedLine = 1.5, kRemovedLine = 0.25;
// And replacing in place must promise to cost at most half of the whole
// text: its cost varies more.
constexpr double kMargin = 2;
// The edit search keeps about maxEdits² / 2 numbers: a bound on its memory.
constexpr std::size_t kMostEdits = 1000;

double Cost(const LineRun& r) {
    return kReplacement + kAddedLine * static_cast<double>(r.newEnd - r.newBegin) +
           kRemovedLine * static_cast<double>(r.oldEnd - r.oldBegin);
}

}  // namespace

std::optional<std::vector<TChangedRun>> ChangedRuns(std::wstring_view before, std::wstring_view after,
                                                    std::size_t maxChangedLines) {
    const Lines a(before), b(after);
    const Middle m = MiddleOf(a, b);
    auto runs = ShortestEdit(a, m.head, m.aEnd, b, m.head, m.bEnd, maxChangedLines);
    if (runs)
        for (TChangedRun& r : *runs) r = InCharacters(r, a, b);
    return runs;
}

std::optional<std::vector<TChangedRun>> PlanInPlaceUpdate(std::wstring_view before, std::wstring_view after) {
    if (before == after) return std::vector<TChangedRun>();
    const Lines a(before), b(after);
    const double whole = static_cast<double>(b.Count());
    const Middle m = MiddleOf(a, b);
    // d changed lines, of which (d + grown) / 2 added and (d - grown) / 2
    // removed, in one run at least: past this d the lines alone cost too much.
    const double grown = static_cast<double>(m.bEnd - m.head) - static_cast<double>(m.aEnd - m.head);
    const double most = (whole / kMargin - 2 * kReplacement - grown * (kAddedLine - kRemovedLine) / 2) /
                        ((kAddedLine + kRemovedLine) / 2);
    if (most < std::abs(grown)) return std::nullopt;
    auto runs = ShortestEdit(a, m.head, m.aEnd, b, m.head, m.bEnd,
                             std::min(kMostEdits, static_cast<std::size_t>(most)));
    if (!runs) return std::nullopt;

    // Runs a few lines apart are cheaper as one.
    std::vector<LineRun> merged;
    for (const LineRun& r : *runs) {
        if (!merged.empty()) {
            LineRun joined = {merged.back().oldBegin, r.oldEnd, merged.back().newBegin, r.newEnd};
            if (Cost(joined) <= Cost(merged.back()) + Cost(r)) {
                merged.back() = joined;
                continue;
            }
        }
        merged.push_back(r);
    }
    double inPlace = merged.empty() ? 0 : kReplacement;
    for (const LineRun& r : merged) inPlace += Cost(r);
    if (kMargin * inPlace > whole) return std::nullopt;
    for (LineRun& r : merged) r = InCharacters(r, a, b);
    return merged;
}

}  // namespace vcl

/*
 * Maps a memo byte offset to a remembered report line and its window, and a window back to its
 * byte range, only while the memo shows that report unedited.
 */
#include "ShownReport.h"

#include <utility>

void TShownReport::Remember(vcl::TStringList lines, std::vector<LineSource> sources) {
    lines_ = std::move(lines);
    sources_ = std::move(sources);
    // A count mismatch forgets both, so no line is ever paired with another line's window.
    if (sources_.size() != lines_.Count()) Forget();
}

void TShownReport::Forget() {
    lines_.Clear();
    sources_.clear();
}

std::optional<ReportedLine> TShownReport::Find(const std::string& memoText, bool modified, std::size_t place) const {
    if (modified || memoText != lines_.Text()) return {};
    std::size_t next = 0;  // where the line after this one starts
    for (std::size_t i = 0; i < lines_.Count(); ++i) {
        // Lines are joined by CR LF: lines "ab" and "cde" start at 0 and 4, so place 3 is still
        // the first line.
        next += lines_.Strings(i).size() + 2;
        if (place < next) {
            if (!sources_[i].window) return {};
            return ReportedLine{lines_.Strings(i), sources_[i]};
        }
    }
    return {};
}

bool TShownReport::PlaceOf(const std::string& memoText, bool modified, HWND window, std::size_t& start,
                           std::size_t& end) const {
    if (modified || !window || memoText != lines_.Text()) return false;
    start = 0;
    for (std::size_t i = 0; i < lines_.Count(); ++i) {
        end = start + lines_.Strings(i).size();
        if (sources_[i].window == window) return true;
        start = end + 2;  // CR LF
    }
    return false;
}

// Which runs of lines differ between a text box's text and the text it is to
// show, and whether replacing just those runs costs the box less than taking
// the whole text anew.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace vcl {

// Characters [oldBegin, oldEnd) of the old text become [newBegin, newEnd) of
// the new one. Runs start and end at line starts.
struct TChangedRun {
    std::size_t oldBegin, oldEnd, newBegin, newEnd;
};

// Lines end after CR LF; a last piece without one is a line too. The runs are
// in text order, apart from one another, and empty when the texts are equal.
// Nothing when more than maxChangedLines lines would be removed and added.
std::optional<std::vector<TChangedRun>> ChangedRuns(std::wstring_view before, std::wstring_view after,
                                                    std::size_t maxChangedLines);

// The runs worth replacing one by one to turn before into after, or nothing
// when setting the whole text is the cheaper way.
std::optional<std::vector<TChangedRun>> PlanInPlaceUpdate(std::wstring_view before, std::wstring_view after);

}  // namespace vcl

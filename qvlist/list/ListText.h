// The window list as qvlist writes it, CR LF after every line.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "list/ListFormat.h"
#include "select/Selection.h"
#include "WindowFacts.h"

namespace qvlist {

struct List {
    std::string text;
    std::size_t windows = 0;  // how many the text holds
};

// Plain: the report's lines, as a click with the box set as /empty says;
// /csv: a header and one record per window; /json: an array of objects;
// /utf8: read wide, UTF-8 out. Only the windows the selection picks.
List ListText(const Selection& selection, const ListFormat& format);

// The list's text of these windows, already picked and in order: what a
// wait found or an action was done on.
std::string ListOf(const ListFormat& format, const std::vector<WindowFacts>& windows);

}  // namespace qvlist

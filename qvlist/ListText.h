// The window list as qvlist writes it, CR LF after every line.
#pragma once

#include <cstddef>
#include <string>

#include "Options.h"

namespace qvlist {

struct List {
    std::string text;
    std::size_t windows = 0;  // how many the text holds
};

// Plain: the report's lines, as a click with the box set as /empty says;
// /csv: a header and one record per window; /json: an array of objects;
// /utf8: read wide, UTF-8 out. Only the windows the selection picks.
List ListText(const Options& options);

}  // namespace qvlist

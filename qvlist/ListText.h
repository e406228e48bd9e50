// The window list as qvlist writes it, CR LF after every line.
#pragma once

#include <string>

#include "Options.h"

namespace qvlist {

// Plain: the report's lines, as a click with the box set as /empty says;
// /csv: a header and one record per window; /utf8: read wide, UTF-8 out.
std::string ListText(const Options& options);

}  // namespace qvlist

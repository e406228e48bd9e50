// qvlist /record FILE: the user's clicks and keys in other programs, from
// now until Ctrl+C, Pause or /for, written as a script that does them again.
#pragma once

#include "command/Options.h"

namespace qvlist {

// 0 with FILE written whole (replaced in one step); throws when FILE
// cannot be written, before anything is recorded where it can tell.
int Record(const Options& options);

}  // namespace qvlist

// A rule made from a command line's selection and action, as the watch
// that acts runs it.
#pragma once

#include "command/Options.h"
#include "rules/Rule.h"

namespace qvlist {

// Whether the command line asks a watch to act.
bool WatchActs(const Options& options);

Rule RuleOf(const Options& options);

}  // namespace qvlist

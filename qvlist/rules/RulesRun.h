// A rules file's run as its command line asks: in this process, in a copy
// of it without a console, or /stop for that copy. Each refusal and failure
// is told on standard error; the exit code is returned.
#pragma once

#include <string>
#include <vector>

#include "list/ListFormat.h"
#include "rules/Rule.h"
#include "watch/WatchTiming.h"

namespace qvlist {

// out: /out's file, or empty for standard output (nothing in the background).
int RunRules(std::vector<Rule>& rules, const std::wstring& path, const ListFormat& format, const WatchTiming& timing,
             const std::wstring& out, bool background);

// /stop: timeoutMs 0 for the default 5 seconds.
int StopRulesCopy(const std::wstring& path, double timeoutMs);

}  // namespace qvlist

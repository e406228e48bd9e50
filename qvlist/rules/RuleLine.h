// The lines of a watch that acts: local time, the rule's line in a rules
// file, the action, how it went
// (done, failed, or nocontrol: the control never came), the window's handle,
// process id, image name and "title : class", and why, where it failed; or
// the same as RFC 4180 records after a header, or JSON objects a line.
#pragma once

#include <windows.h>

#include <string>

#include "watch/DesktopWatch.h"

namespace qvlist {

struct RuleEvent {
    int rule;            // the rules file's line; 0: the command line's rule, not written
    const char* action;  // "close", "click"
    const char* result;  // "done", "failed", "nocontrol"
    HWND handle;
    WatchedWindow window;
    std::string why;  // empty when done
};

// numbered: the lines of a rules file's run, each with its rule's line.
std::string RuleCsvHeader(bool numbered);
// format: 0 plain, 'c' CSV, 'j' JSON
std::string RuleLine(const SYSTEMTIME& localTime, const RuleEvent& event, char format);

}  // namespace qvlist

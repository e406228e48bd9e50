// qvlist's command line: what to do and where and how to write it.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "Fields.h"
#include "Selection.h"

namespace qvlist {

enum class Action { List, Watch, Usage, Version };

struct Options {
    Action action = Action::List;
    bool csv = false;
    bool utf8 = false;
    bool empty = false;
    bool json = false;
    std::vector<Field> fields;  // /fields; empty: the format's own
    Selection selection;
    std::wstring out;  // empty: standard output
    double forSeconds = 0;      // /watch: 0 watches until stopped
    unsigned intervalMs = 100;  // /watch: at least kMinIntervalMs
};

constexpr unsigned kMinIntervalMs = 10;

// An unknown, repeated or malformed switch, or switches that do not go
// together; what() names it.
struct BadCommandLine : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The arguments after the program's name. Switches start with / or -, in
// any letter case.
Options ParseOptions(const std::vector<std::wstring>& args);

// The usage, lines ended by CR LF.
const char* UsageText();

}  // namespace qvlist

// qvlist's command line: what to do and where and how to write it.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "ControlRequest.h"
#include "Fields.h"
#include "Selection.h"
#include "WindowAction.h"

namespace qvlist {

enum class Action { List, Watch, Usage, Version };

// How often the watch, and a wait, look at the desktop.
constexpr unsigned kDefaultIntervalMs = 100;

struct Options {
    Action action = Action::List;
    bool csv = false;
    bool utf8 = false;
    bool empty = false;
    bool json = false;
    std::vector<Field> fields;  // /fields; empty: the format's own
    std::wstring fieldList;     // /fields as given: window or control fields
    Selection selection;
    std::wstring out;  // empty: standard output
    double forSeconds = 0;      // /watch: 0 watches until stopped
    unsigned intervalMs = kDefaultIntervalMs;  // /watch: at least kMinIntervalMs
    bool acts = false;          // an action switch was given: windowAction
    WindowAction windowAction;
    bool all = false;        // /all: act on every window picked
    bool wait = false;       // /wait: until a window matches
    bool waitClose = false;  // /waitclose: until none does
    double timeoutMs = 0;    // /timeout; 0: not given
    ControlRequest controls;  // /controls and the control switches
};

// An action's time to be done without /timeout.
constexpr double kDefaultActionTimeoutMs = 5000;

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

// qvlist's command line, in the parts each piece takes: the selection, the
// format, the action and its timeout, the watch's pace, and the output.
#pragma once

#include <string>

#include "act/ActionRequest.h"
#include "act/ControlRequest.h"
#include "act/ElementRequest.h"
#include "command/HelpTopics.h"
#include "list/ListFormat.h"
#include "select/Selection.h"
#include "watch/Watch.h"

namespace qvlist {

enum class Action { List, Watch, Usage, Version };

struct Options {
    Action action = Action::List;
    Topic helpTopic = Topic::Overview;  // /? TOPIC
    Selection selection;
    ListFormat format;
    std::wstring out;  // empty: standard output
    WatchTiming timing;
    ActionRequest request;
    ControlRequest controls;  // /controls and the control switches
    ElementRequest elements;  // /elements and the element switches
    std::wstring fieldList;   // /fields as given: window or control fields, as the run is about
    std::wstring rulesFile;   // /rules FILE: empty for none
    bool background = false;  // /background: the rules run in a copy without a console
    bool stop = false;        // /stop: the copy running the file's rules is asked to end
    // /record FILE: the script to write (empty: none), and /steptimeout as
    // given (empty: the recorder's default).
    std::wstring recordFile, stepTimeout;
};

}  // namespace qvlist

#include "act/ControlRun.h"

#include <string>

#include "act/ActOnControl.h"
#include "output/ControlCharacters.h"
#include "select/ControlRecords.h"

namespace qvlist {

namespace {

// One line about one control; its ClassNN holds a class name another
// program chose, so no character of it may end the line.
std::string AboutControl(const ControlFacts& control, const ControlAction& action, const std::string& why) {
    return "qvlist: control " + HandleText(control.handle) + " " + BlankControlCharacters(control.classNN) +
           " of window " + HandleText(control.window) + ": " + ControlActionName(action.kind) + ": " + why + "\r\n";
}

}  // namespace

int RunControls(const std::vector<HWND>& windows, const ControlRequest& request, Reading reading, bool all,
                const Deadline& deadline, const std::string& seconds, OutputSink& output, OutputSink& errors) {
    ControlTextReader texts(deadline, kControlAnswerLimitMs);
    PickedControls picked = SelectControls(windows, request.selection, reading, request.format.Facts(), texts);
    std::vector<ControlFacts>& controls = picked.controls;
    if (controls.empty() && picked.untold > 0) {
        // Not "no such control": the one asked for may be among those that did not answer.
        errors.Write("qvlist: no control matched, and the text of " + std::to_string(picked.untold) +
                     (picked.untold == 1 ? " control" : " controls") + " was not read within " + seconds +
                     " seconds\r\n");
        return 5;
    }
    if (!request.acts || controls.empty()) {
        output.Write(ControlListOf(request.format, reading, controls));
        output.Finish();
        return controls.empty() ? 3 : 0;
    }
    if (controls.size() > 1 && !all) {
        errors.Write("qvlist: " + std::to_string(controls.size()) +
                     " controls match: /all acts on each, or a narrower selection picks one\r\n");
        return 4;
    }
    std::vector<HWND> handles;
    for (const ControlFacts& c : controls) handles.push_back(c.handle);
    const std::vector<ActionOutcome> outcomes = ActOnControls(handles, request.action, deadline);
    std::vector<ControlFacts> done;
    int exitCode = 0;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ActionOutcome& outcome = outcomes[i];
        if (outcome.result == ActionOutcome::Result::Done) {
            done.push_back(std::move(controls[i]));
            continue;
        }
        const bool late = outcome.result == ActionOutcome::Result::TimedOut;
        std::string why = outcome.Reason();
        // Late, it may tell how far it got.
        if (late) why = "not done within " + seconds + " seconds" + (why.empty() ? "" : ": " + why);
        errors.Write(AboutControl(controls[i], request.action, why));
        if (exitCode == 0) exitCode = late ? 5 : 1;
    }
    output.Write(ControlListOf(request.format, reading, done));
    output.Finish();
    return exitCode;
}

}  // namespace qvlist

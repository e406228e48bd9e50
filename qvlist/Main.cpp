// qvlist: the window report for scripts, on standard output or in a file,
// once or as the windows change.
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "act/ActionRun.h"
#include "command/CommandLine.h"
#include "command/RuleOptions.h"
#include "command/RulesFile.h"
#include "command/SwitchValues.h"
#include "command/UsageText.h"
#include "DllSearch.h"
#include "list/ListText.h"
#include "record/Recording.h"
#include "Deadline.h"
#include "output/OutputSink.h"
#include "rules/RuleWatch.h"
#include "rules/RulesRun.h"
#include "select/PointedSelection.h"
#include "TextCodes.h"
#include "Version.h"
#include "watch/Watch.h"

namespace {

std::vector<std::wstring> Arguments() {
    int count = 0;
    std::unique_ptr<LPWSTR, decltype(&LocalFree)> argv(CommandLineToArgvW(GetCommandLineW(), &count), &LocalFree);
    // Running on without the switches would do something nobody asked for.
    if (!argv) throw std::runtime_error("cannot read the command line, error " + std::to_string(GetLastError()));
    std::vector<std::wstring> args;
    for (int i = 1; i < count; ++i) args.emplace_back(argv.get()[i]);
    return args;
}

// Standard error in the ANSI code page; nothing more can be done if it fails.
void Complain(const std::string& text) {
    try {
        qvlist::StandardOutput(STD_ERROR_HANDLE, CP_ACP)->Write(text);
    } catch (...) {
    }
}

// What failed, on one line: a message never breaks the line.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return "qvlist: " + text + "\r\n";
}

// /rules FILE: every rule checked, then one watch with them all, in this
// process or a copy of it without a console; or /stop for that copy.
int RunRules(const qvlist::Options& options) {
    if (options.stop) return qvlist::StopRulesCopy(options.rulesFile, options.request.timeoutMs);
    std::vector<qvlist::Rule> rules = qvlist::ReadRulesFile(options.rulesFile);
    return qvlist::RunRules(rules, options.rulesFile, options.format, options.timing, options.out, options.background);
}

int Run(const qvlist::Options& options) {
    switch (options.action) {
    case qvlist::Action::Usage:
        qvlist::StandardOutput(STD_OUTPUT_HANDLE, CP_ACP)->Write(qvlist::HelpText(options.helpTopic));
        return 0;
    case qvlist::Action::Version:
        qvlist::StandardOutput(STD_OUTPUT_HANDLE, CP_ACP)->Write("qvlist " QUORVANE_VERSION "\r\n");
        return 0;
    case qvlist::Action::Watch:
    case qvlist::Action::List: break;
    }
    if (!options.recordFile.empty()) return qvlist::Record(options);
    if (!options.rulesFile.empty()) return RunRules(options);
    qvlist::Selection selection = options.selection;
    const qvlist::ListFormat& format = options.format;
    const qvlist::ActionRequest& request = options.request;
    qvlist::ControlRequest controls = options.controls;
    qvlist::ElementRequest elements = options.elements;
    // One timeout for the run: what the pick took, the rest has not.
    const Deadline deadline = request.timeoutMs > 0 ? Deadline::After(request.timeoutMs) : Deadline();
    if (selection.pointing != qvlist::Selection::Pointing::None) {
        // A cancelled pick pointed at nothing: the run writes its empty result.
        const int ended = qvlist::FindPointedWindow(selection, deadline);
        if (ended != 0 && (ended != 3 || request.Waits() || options.action == qvlist::Action::Watch)) return ended;
        controls.selection.atPoint = true;
        controls.selection.point = selection.point;
        // With elements, the deepest element there, inside the window itself.
        if (elements.listed) {
            controls.selection.atPoint = false;
            elements.selection.atPoint = true;
            elements.selection.point = selection.point;
        }
    }
    const UINT codePage = format.NameReading() == Reading::Wide ? CP_UTF8 : CP_ACP;
    if (qvlist::WatchActs(options)) {
        const auto sink = options.out.empty() ? qvlist::StandardOutput(STD_OUTPUT_HANDLE, codePage)
                                              : qvlist::AppendedFile(options.out);
        std::vector<qvlist::Rule> rules;
        rules.push_back(qvlist::RuleOf(options));
        qvlist::WatchRules(rules, format, options.timing, *sink);
        return 0;
    }
    if (request.waitClose)
        return qvlist::WaitUntilNoneMatches(selection, request, deadline, *qvlist::StandardOutput(STD_ERROR_HANDLE, codePage));
    if (request.acts || request.wait || controls.listed || elements.listed) {
        // A file that cannot be written stops the run before anything is done.
        const auto sink = options.out.empty() ? qvlist::StandardOutput(STD_OUTPUT_HANDLE, codePage)
                                              : qvlist::ReplacedFile(options.out);
        return qvlist::ActOrWait(selection, format, request, controls, elements, deadline, *sink,
                                 *qvlist::StandardOutput(STD_ERROR_HANDLE, codePage));
    }
    if (options.action == qvlist::Action::Watch) {
        const auto sink = options.out.empty() ? qvlist::StandardOutput(STD_OUTPUT_HANDLE, codePage)
                                              : qvlist::AppendedFile(options.out);
        qvlist::Watch(selection, format, options.timing, *sink);
        return 0;
    }
    const auto sink = options.out.empty() ? qvlist::StandardOutput(STD_OUTPUT_HANDLE, codePage)
                                          : qvlist::ReplacedFile(options.out);
    const qvlist::List list = qvlist::ListText(selection, format);
    sink->Write(list.text);
    sink->Finish();
    // A script asked for a window that is not there: say so without a word.
    return selection.Given() && list.windows == 0 ? 3 : 0;
}

}  // namespace

int main() {
    LimitDllSearch();
    qvlist::Options options;
    try {
        options = qvlist::ParseOptions(Arguments());
    } catch (const qvlist::BadCommandLine& e) {
        Complain(OneLine(e.what()) + qvlist::RefusalText(e.about));
        return 2;
    } catch (const std::exception& e) {
        Complain(OneLine(e.what()));
        return 1;
    }
    try {
        return Run(options);
    } catch (const qvlist::BadRulesFile& e) {
        Complain(OneLine(e.what()));
        return 2;
    } catch (const std::bad_alloc&) {
        Complain(OneLine("out of memory"));
    } catch (const std::exception& e) {
        Complain(OneLine(e.what()));
    } catch (...) {
        Complain(OneLine("an unknown failure"));
    }
    return 1;
}

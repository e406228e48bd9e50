#include "rules/RulesRun.h"

#include <windows.h>

#include <cmath>

#include "output/OutputSink.h"
#include "output/Warning.h"
#include "rules/RuleLine.h"
#include "rules/RuleWatch.h"
#include "rules/RulesCopy.h"
#include "TextCodes.h"

namespace qvlist {

int StopRulesCopy(const std::wstring& path, double timeoutMs) {
    const std::string name = Narrow(path, CP_ACP);
    // Never 0 for a fraction of a millisecond: that would not wait at all.
    const DWORD timeout = timeoutMs > 0 ? static_cast<DWORD>(std::ceil(timeoutMs)) : 5000;
    const int ended = StopRules(path, timeout);
    if (ended == 3) Warn(nullptr, "no copy of qvlist runs the rules of " + name);
    if (ended == 5) Warn(nullptr, "the rules of " + name + " did not stop within the timeout");
    return ended;
}

int RunRules(std::vector<Rule>& rules, const std::wstring& path, const ListFormat& format, const WatchTiming& timing,
             const std::wstring& out, bool background) {
    const std::string name = Narrow(path, CP_ACP);
    const bool copy = InBackground();
    const auto refused = [&] {
        Warn(nullptr, "a copy of qvlist runs the rules of " + name + " already");
        return 1;
    };
    if (background && !copy) {
        // Said at once where it is known; the copy would say it only later.
        if (RulesRunning(path)) return refused();
        const BackgroundStart started = StartInBackground();
        if (started.exitCode == 0) {
            StandardOutput(STD_OUTPUT_HANDLE, CP_ACP)
                ->Write("qvlist: the rules of " + name + " run in the background, process " +
                        std::to_string(started.processId) + "; /stop ends them\r\n");
        } else if (started.exitCode == 5) {
            Warn(nullptr, "the copy for the rules of " + name + " did not start them within 30 seconds");
        } else if (!started.said.empty()) {
            // Its own lines, as it would have told them in the foreground.
            try {
                StandardOutput(STD_ERROR_HANDLE, CP_ACP)->Write(started.said);
            } catch (...) {
            }
        } else {
            Warn(nullptr, "the copy for the rules of " + name + " ended with exit code " +
                              std::to_string(started.exitCode));
        }
        return started.exitCode;
    }
    // The output before the claim: a copy that cannot write its lines says
    // so while its starter still listens, and holds no claim it cannot use.
    const UINT codePage = format.NameReading() == Reading::Wide ? CP_UTF8 : CP_ACP;
    const auto sink = !out.empty() ? AppendedFile(out)
                      : copy       ? NoOutput()
                                   : StandardOutput(STD_OUTPUT_HANDLE, codePage);
    // A file's header now; the watch finds it there.
    if (format.csv && !out.empty()) sink->Head(RuleCsvHeader(!rules.empty() && rules.front().line > 0));
    RulesCopy claim(path);
    if (!claim.Sole()) return refused();
    if (copy) TellStarterRunning();
    // In the background nobody reads standard output: only /out keeps the lines.
    const auto warnings = copy ? NoOutput() : nullptr;
    WatchRules(rules, format, timing, *sink, warnings.get(), claim.StopEvent());
    return 0;
}

}  // namespace qvlist

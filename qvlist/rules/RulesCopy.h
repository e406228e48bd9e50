// The one copy of qvlist that runs a rules file's rules in this sign-in
// session, found by the file's full path (letter case ignored): a second
// copy for the same file is refused, a copy in the background is started
// without a console, and a copy is asked to end from outside.
#pragma once

#include <windows.h>

#include <string>

namespace qvlist {

class RulesCopy {
public:
    // Claims the file's rules for this process, unless another copy runs them.
    explicit RulesCopy(const std::wstring& path);
    ~RulesCopy();
    RulesCopy(const RulesCopy&) = delete;
    RulesCopy& operator=(const RulesCopy&) = delete;

    // False: another copy runs the file's rules.
    bool Sole() const { return stop_ != nullptr; }
    // Signalled when /stop asks this copy to end.
    HANDLE StopEvent() const { return stop_; }

private:
    HANDLE claim_ = nullptr;
    HANDLE stop_ = nullptr;
};

// Whether a copy runs the file's rules now.
bool RulesRunning(const std::wstring& path);

// Asks the copy running the file's rules to end and waits until it has:
// 0 ended, 3 no copy runs them, 5 not ended within timeoutMs.
int StopRules(const std::wstring& path, DWORD timeoutMs);

// Whether this process is the copy a background start made.
bool InBackground();

// The copy tells its starter that it runs the rules: called once it holds
// their claim and its output is open. Standard error goes nowhere after.
void TellStarterRunning();

// What the copy a background start made came to.
struct BackgroundStart {
    int exitCode = 0;  // 0 it runs the rules; 5 it said nothing within 30 s; else the copy's own
    DWORD processId = 0;
    std::string said;  // what the copy wrote on standard error before it ended
};

// Starts this program again, without a console, with this command line, and
// waits until that copy says it runs the rules or ends first; throws when it
// cannot start.
BackgroundStart StartInBackground();

}  // namespace qvlist

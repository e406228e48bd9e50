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

// Starts this program again, without a console, with this command line, and
// waits until the copy runs the file's rules (0, its process id in
// processId) or ends first (its exit code), 5 when it does neither within
// 30 seconds; throws when it cannot start.
int StartInBackground(const std::wstring& path, DWORD& processId);

}  // namespace qvlist

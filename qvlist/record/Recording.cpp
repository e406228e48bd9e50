#include "record/Recording.h"

#include <cmath>
#include <cstdio>

#include "output/OutputSink.h"
#include "output/StopSignal.h"
#include "output/Warning.h"
#include "record/InputHooks.h"
#include "record/RecordedSteps.h"
#include "record/ScriptText.h"
#include "TextCodes.h"

namespace qvlist {

namespace {

std::string Said(const std::wstring& text) { return Narrow(text, CP_ACP); }

}  // namespace

int Record(const Options& options) {
    const std::wstring& path = options.recordFile;
    // A file that cannot be written stops it before the user does anything.
    const auto file = ReplacedFile(path);
    const auto errors = StandardOutput(STD_ERROR_HANDLE, CP_ACP);
    const double forMs = options.timing.forSeconds * 1000.0;
    std::string how = "qvlist: recording your clicks and keys in other programs into " + Said(path) +
                      "; end with Ctrl+C here or Pause (which no program gets)";
    if (forMs > 0) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", options.timing.forSeconds);
        how += "; it ends by itself after " + std::string(seconds) + " seconds";
    }
    StopSignal stop;
    RecordedSteps steps;
    WatchInput([&](const InputEvent& event) { steps.Take(event); },
               [&](const char* what) { Warn(nullptr, std::string("a step was left out: ") + what); },
               [&] { errors->Write(how + "\r\n"); }, stop.Event(),
               forMs > 0 ? static_cast<DWORD>(std::ceil(forMs)) : 0);
    const std::vector<Step> written = steps.Finish();
    const std::wstring timeout = options.stepTimeout.empty() ? L"10" : options.stepTimeout;
    file->Write(ScriptText(written, ShellOf(path), timeout));
    file->Finish();
    errors->Write("qvlist: " + std::to_string(written.size()) + (written.size() == 1 ? " step" : " steps") +
                  " written to " + Said(path) + "\r\n");
    for (const std::wstring& doubt : steps.Doubts()) Warn(nullptr, "check " + CommentText(doubt));
    if (!steps.Secrets().empty()) {
        errors->Write("qvlist: the replay needs these environment variables:\r\n");
        for (const std::wstring& secret : steps.Secrets()) errors->Write("  " + CommentText(secret) + "\r\n");
    }
    return 0;
}

}  // namespace qvlist

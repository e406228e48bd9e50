// A control's text as the control itself gives it (an edit box's contents,
// a button's caption, a status bar's text), asked with a time limit: a hung
// thread costs at most the time one thread has to answer, once, however many
// controls it has, and a whole reading never more than the reader's time.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "Deadline.h"
#include "SortedById.h"

// The most a control's text holds for a reader: an edit box's default limit.
constexpr std::size_t kControlTextMax = 32767;

class ControlTextReader {
public:
    enum class Result { Read, Hung, Late, Refused, Gone };

    // No control is asked after the deadline, and no call waits past it; a
    // thread gets at most answerLimitMs to answer, so one that hangs leaves
    // the time for the others.
    ControlTextReader(const Deadline& deadline, double answerLimitMs);

    // The text (up to kControlTextMax UTF-16 units, one less where the
    // limit falls inside a surrogate pair) of the control. Hung: its thread
    // was asked and did not answer in time, or one of its controls had not
    // before; Late: not asked, the deadline had passed; Refused: the
    // platform refused the message, GetLastError saying why; Gone: the
    // control no longer exists. Text is empty unless Read.
    Result Read(HWND control, std::wstring& text);

    // Asks one control, whose thread must not yet have failed to answer.
    // For a control of the calling thread the call runs at once, without
    // the time limit: no thread of ours is waited on but this one.
    static Result Ask(HWND control, std::wstring& text, DWORD limitMs);

    // The threads that did not answer this reader; one that did not answer
    // another reader lately is told with MarkSilent and not asked here.
    std::vector<DWORD> SilentThreads() const;
    void MarkSilent(DWORD threadId);

private:
    Deadline deadline_;
    double answerLimit_;
    // Threads that did not answer. A control's thread is asked only once
    // some thread has been silent: until then no control needs it.
    ById<bool> silentThreads_;
};

#include "ControlText.h"

#include <algorithm>

#include "TimedMessage.h"

namespace {

// Most texts fit: one message then, and the length is asked only of longer ones.
constexpr std::size_t kFirstBuffer = 256;

// Why the last message was not answered; a refusal keeps its error.
ControlTextReader::Result Unanswered(HWND control) {
    const DWORD error = GetLastError();
    if (!IsWindow(control)) return ControlTextReader::Result::Gone;
    if (RanOutOfTime(error)) return ControlTextReader::Result::Hung;
    SetLastError(error);
    return ControlTextReader::Result::Refused;
}

}  // namespace

ControlTextReader::ControlTextReader(const Deadline& deadline, double answerLimitMs)
    : deadline_(deadline), answerLimit_(answerLimitMs) {}

ControlTextReader::Result ControlTextReader::Ask(HWND control, std::wstring& text, DWORD limitMs) {
    text.assign(kFirstBuffer, L'\0');
    DWORD_PTR copied = 0;
    if (!SendWithin(control, WM_GETTEXT, kFirstBuffer, reinterpret_cast<LPARAM>(&text[0]), limitMs, copied))
        return text.clear(), Unanswered(control);
    if (copied + 1 >= kFirstBuffer) {
        // It may have been cut: the whole, up to the limit.
        DWORD_PTR length = 0;
        if (!SendWithin(control, WM_GETTEXTLENGTH, 0, 0, limitMs, length)) return text.clear(), Unanswered(control);
        const std::size_t size = (length < kControlTextMax ? static_cast<std::size_t>(length) : kControlTextMax) + 1;
        text.assign(size, L'\0');
        if (!SendWithin(control, WM_GETTEXT, size, reinterpret_cast<LPARAM>(&text[0]), limitMs, copied))
            return text.clear(), Unanswered(control);
    }
    text.resize(copied < text.size() ? static_cast<std::size_t>(copied) : text.size() - 1);
    // A control that answers nothing sensible says at least no more than it holds.
    text.resize(std::wstring(text.c_str()).size());
    // Cut at the limit between a pair's halves: the character goes whole.
    if (text.size() == kControlTextMax && IS_HIGH_SURROGATE(text.back())) text.pop_back();
    return Result::Read;
}

ControlTextReader::Result ControlTextReader::Read(HWND control, std::wstring& text) {
    text.clear();
    if (!silentThreads_.empty()) {
        const DWORD threadId = GetWindowThreadProcessId(control, nullptr);
        if (threadId == 0) return Result::Gone;
        if (FoundId(silentThreads_, FindId(silentThreads_, threadId), threadId)) return Result::Hung;
    }
    const DWORD limit = deadline_.CallLimit(answerLimit_);
    if (limit == 0) return IsWindow(control) ? Result::Late : Result::Gone;
    const Result result = Ask(control, text, limit);
    // Its other controls wait on the same thread: none of them is asked.
    if (result == Result::Hung) MarkSilent(GetWindowThreadProcessId(control, nullptr));
    return result;
}

std::vector<DWORD> ControlTextReader::SilentThreads() const {
    std::vector<DWORD> threads;
    for (const auto& entry : silentThreads_) threads.push_back(entry.first);
    return threads;
}

void ControlTextReader::MarkSilent(DWORD threadId) {
    const auto at = FindId(silentThreads_, threadId);
    if (threadId != 0 && !FoundId(silentThreads_, at, threadId)) silentThreads_.emplace(at, threadId, true);
}

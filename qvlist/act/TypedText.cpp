#include "act/TypedText.h"

#include <algorithm>
#include <cmath>


namespace qvlist {

namespace {

// How long the program is given to take from its queue before another try.
constexpr double kRoomWaitMs = 10;

// The characters wholly before `end`: a pair counts once both halves are.
std::size_t CharactersBefore(const std::wstring& text, std::size_t end) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < end; ++i)
        if (!(IS_HIGH_SURROGATE(text[i]) && i + 1 < text.size() && IS_LOW_SURROGATE(text[i + 1]))) ++n;
    return n;
}

}  // namespace

ActionOutcome PostTypedText(HWND control, const std::wstring& text, const Deadline& deadline, PostFunction post) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Enter types CR alone: the LF after it would be a second line break.
        if (text[i] == L'\n' && i > 0 && text[i - 1] == L'\r') continue;
        while (!post(control, WM_CHAR, text[i], 1)) {
            if (GetLastError() != ERROR_NOT_ENOUGH_QUOTA)
                return {ActionOutcome::Result::Failed, RefusalOfLastError(control, "PostMessage(WM_CHAR)")};
            const double left = deadline.LeftMs();
            if (left <= 0)
                return {ActionOutcome::Result::TimedOut,
                        WindowRefusal::Platform("typed " + std::to_string(CharactersBefore(text, i)) + " of " +
                                                std::to_string(CharactersBefore(text, text.size())) + " characters")};
            Sleep(static_cast<DWORD>(std::ceil(std::min(left, kRoomWaitMs))));
        }
    }
    return {};
}

}  // namespace qvlist

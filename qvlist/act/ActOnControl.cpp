#include "act/ActOnControl.h"

#include <algorithm>
#include <cwctype>
#include <string>

#include "act/HigherRights.h"
#include "act/KeysToControl.h"
#include "act/PostedTaken.h"
#include "act/TypedText.h"
#include "ControlAtPoint.h"
#include "ControlText.h"
#include "TimedMessage.h"
#include "WindowReading.h"
#include "WindowRefusal.h"

namespace qvlist {

namespace {

using Kind = ControlAction::Kind;
using Result = ActionOutcome::Result;

ActionOutcome Failure(HWND control, const char* call) { return {Result::Failed, RefusalOfLastError(control, call)}; }

ActionOutcome Gone() { return {Result::Failed, WindowRefusal::Gone()}; }

// A button takes its own click message, as a press of its space bar does;
// a group box, though of the class, is no button.
bool IsButton(HWND control) {
    wchar_t name[8] = {};
    if (GetClassNameW(control, name, 8) != 6) return false;
    for (int i = 0; i < 6; ++i)
        if (std::towlower(name[i]) != L"button"[i]) return false;
    return !IsGroupBox(control);
}

// Whether a user could click or type there: the control and each window it
// lies in, up to its top-level window, enabled. A disabled window's children
// keep their own style, yet take no input.
bool TakesInput(HWND control) {
    const HWND root = GetAncestor(control, GA_ROOT);
    for (HWND w = control; w; w = GetAncestor(w, GA_PARENT)) {
        if (!IsWindowEnabled(w)) return false;
        if (w == root) break;
    }
    return true;
}

ActionOutcome PostClick(HWND control) {
    if (IsButton(control)) {
        if (!PostMessageW(control, BM_CLICK, 0, 0)) return Failure(control, "PostMessage(BM_CLICK)");
        return {};
    }
    RECT r;
    if (!GetClientRect(control, &r)) return Failure(control, "GetClientRect");
    const LPARAM centre = MAKELPARAM((r.right - r.left) / 2, (r.bottom - r.top) / 2);
    if (!PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, centre) || !PostMessageW(control, WM_LBUTTONUP, 0, centre))
        return Failure(control, "PostMessage(WM_LBUTTONDOWN)");
    return {};
}

// A message not answered: the control gone, the time run out, or the
// platform's refusal in its words.
ActionOutcome Unanswered(HWND control, const char* call) {
    const DWORD error = GetLastError();
    if (!IsWindow(control)) return Gone();
    if (RanOutOfTime(error)) return {Result::TimedOut, {}};
    SetLastError(error);
    return Failure(control, call);
}

// Everything posted to the control's thread handled by the deadline, so a
// script's next step comes after it.
ActionOutcome Taken(HWND control, const Deadline& deadline) {
    switch (PostedTaken(control, deadline)) {
    case Answer::Answered: return {};
    case Answer::Gone: return Gone();
    case Answer::Late: return {Result::TimedOut, {}};
    case Answer::Refused: return Failure(control, "SendMessageTimeout(WM_NULL)");
    }
    return {};
}

ActionOutcome Typed(HWND control, const std::wstring& text, const Deadline& deadline) {
    const ActionOutcome posted = PostTypedText(control, text, deadline);
    return posted.result == Result::Done ? Taken(control, deadline) : posted;
}

ActionOutcome NotKept() { return {Result::Failed, WindowRefusal::Platform("the control holds other text afterwards")}; }

bool IsPasswordBox(HWND control) {
    wchar_t name[6] = {};
    return GetClassNameW(control, name, 6) == 4 && CompareStringOrdinal(name, -1, L"Edit", -1, TRUE) == CSTR_EQUAL &&
           (GetWindowLongW(control, GWL_STYLE) & ES_PASSWORD) != 0;
}

ActionOutcome SetText(HWND control, const std::wstring& text, const Deadline& deadline) {
    // A sent text would overtake what was typed before it.
    if (const ActionOutcome before = Taken(control, deadline); before.result != Result::Done) return before;
    const DWORD limit = deadline.CallLimit();
    if (limit == 0) return {Result::TimedOut, {}};
    DWORD_PTR result = 0;
    if (!SendWithin(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), limit, result))
        return Unanswered(control, "SendMessageTimeout(WM_SETTEXT)");
    if (IsPasswordBox(control)) {
        // Windows gives another program nothing of a password box's text;
        // its length it does give.
        DWORD_PTR length = 0;
        if (!SendWithin(control, WM_GETTEXTLENGTH, 0, 0, std::max<DWORD>(deadline.CallLimit(), 1), length))
            return Unanswered(control, "SendMessageTimeout(WM_GETTEXTLENGTH)");
        return length == text.size() ? ActionOutcome{} : NotKept();
    }
    // Done only when the control holds it: one may cut it, refuse it or
    // answer without keeping it.
    std::wstring holds;
    switch (ControlTextReader::Ask(control, holds, std::max<DWORD>(deadline.CallLimit(), 1))) {
    case ControlTextReader::Result::Gone: return Gone();
    case ControlTextReader::Result::Hung:
    case ControlTextReader::Result::Late: return {Result::TimedOut, {}};
    case ControlTextReader::Result::Refused: return Failure(control, "SendMessageTimeout(WM_GETTEXT)");
    case ControlTextReader::Result::Read: break;
    }
    return holds == text ? ActionOutcome{} : NotKept();
}

ActionOutcome Act(HWND control, const ControlAction& action, const Deadline& deadline) {
    if (!IsWindow(control)) return Gone();
    // Its program would drop what we ask, often without a word.
    if (RunsWithHigherRights(WindowProcessId(control))) return {Result::Failed, WindowRefusal::AccessDenied()};
    // What no user could do is not done for a script either; a text is set
    // as the platform lets a program set it.
    if (action.kind != Kind::SetText && !TakesInput(control)) return {Result::Failed, WindowRefusal::Disabled()};
    switch (action.kind) {
    case Kind::Click: return PostClick(control);
    case Kind::SetText: return SetText(control, action.text, deadline);
    case Kind::Send: return Typed(control, action.text, deadline);
    case Kind::Keys: return KeysToControl(control, action.keys, deadline);
    }
    return {};
}

}  // namespace

std::vector<ActionOutcome> ActOnControls(const std::vector<HWND>& controls, const ControlAction& action,
                                         const Deadline& deadline) {
    std::vector<ActionOutcome> outcomes;
    outcomes.reserve(controls.size());
    // With /all, nothing is started once the time is up; the first control
    // is still asked, as a posted click costs nothing however long its
    // selection took.
    for (const HWND control : controls)
        outcomes.push_back(!outcomes.empty() && deadline.Passed() ? ActionOutcome{Result::TimedOut, {}}
                                                                  : Act(control, action, deadline));
    return outcomes;
}

}  // namespace qvlist

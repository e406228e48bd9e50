#include "act/ActOnControl.h"

#include <cmath>
#include <cwctype>
#include <string>

#include "act/HigherRights.h"
#include "act/KeysToControl.h"
#include "ControlText.h"
#include "Milliseconds.h"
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
    return (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) != BS_GROUPBOX;
}

ActionOutcome Click(HWND control) {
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

// As typed: one character message a UTF-16 unit, a pair's two halves in turn.
ActionOutcome Send(HWND control, const std::wstring& text) {
    for (const wchar_t unit : text)
        if (!PostMessageW(control, WM_CHAR, unit, 1)) return Failure(control, "PostMessage(WM_CHAR)");
    return {};
}

DWORD Left(double deadline) {
    const double left = deadline - NowMs();
    return left < 1 ? 0 : static_cast<DWORD>(std::ceil(left));
}

ActionOutcome SetText(HWND control, const std::wstring& text, double deadline) {
    const DWORD limit = Left(deadline);
    if (limit == 0) return {Result::TimedOut, {}};
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                             SMTO_ABORTIFHUNG | SMTO_BLOCK, limit, &result)) {
        if (!IsWindow(control)) return Gone();
        return {Result::TimedOut, {}};
    }
    // Done only when the control holds it: one may cut it, refuse it or
    // answer without keeping it.
    std::wstring holds;
    switch (ControlTextReader::Ask(control, holds, Left(deadline) ? Left(deadline) : 1)) {
    case ControlTextReader::Result::Gone: return Gone();
    case ControlTextReader::Result::Hung: return {Result::TimedOut, {}};
    case ControlTextReader::Result::Read: break;
    }
    if (holds != text) return {Result::Failed, WindowRefusal::Platform("the control holds other text afterwards")};
    return {};
}

ActionOutcome Act(HWND control, const ControlAction& action, double deadline) {
    if (!IsWindow(control)) return Gone();
    // Its program would drop what we ask, often without a word.
    if (RunsWithHigherRights(WindowProcessId(control))) return {Result::Failed, WindowRefusal::AccessDenied()};
    switch (action.kind) {
    case Kind::Click: return Click(control);
    case Kind::SetText: return SetText(control, action.text, deadline);
    case Kind::Send: return Send(control, action.text);
    case Kind::Keys: return KeysToControl(control, action.keys, deadline);
    }
    return {};
}

}  // namespace

std::vector<ActionOutcome> ActOnControls(const std::vector<HWND>& controls, const ControlAction& action,
                                         double deadline) {
    std::vector<ActionOutcome> outcomes;
    outcomes.reserve(controls.size());
    for (const HWND control : controls) outcomes.push_back(Act(control, action, deadline));
    return outcomes;
}

}  // namespace qvlist

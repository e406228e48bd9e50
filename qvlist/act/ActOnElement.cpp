#include "act/ActOnElement.h"

#include <cstdio>

#include "act/RoundTrip.h"
#include "AccessibleLibrary.h"

namespace qvlist {

namespace {

using Kind = ElementAction::Kind;

std::string Refused(const char* call, HRESULT hr) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(hr));
    return std::string("the program refused ") + call + ": " + code;
}

// Reads the facts again until `shows` holds or the deadline passes.
template <class Shows>
bool Reads(const Element& element, ElementFacts& facts, unsigned fact, const Deadline& deadline, Shows shows) {
    for (;;) {
        facts.read &= ~fact;
        element.Read(facts, fact);
        if (shows(facts)) return true;
        if (deadline.Passed()) return false;
        Sleep(20);
    }
}

std::string Click(const Element& element, ElementFacts& facts, const Deadline& deadline) {
    facts.read &= ~kElementPlace;
    element.Read(facts, kElementPlace);
    if (facts.width <= 0 || facts.height <= 0) return "it gives no place on the screen";
    POINT centre = {facts.x + facts.width / 2, facts.y + facts.height / 2};
    const HWND window = WindowFromPoint(centre);
    if (!window) return "no window is under its centre";
    ScreenToClient(window, &centre);
    const LPARAM at = MAKELPARAM(centre.x, centre.y);
    if (!PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at) || !PostMessageW(window, WM_LBUTTONUP, 0, at))
        return "PostMessage(WM_LBUTTONDOWN) failed: error " + std::to_string(GetLastError());
    // Done once the program has taken what was posted.
    for (int trip = 0; trip < 2; ++trip) {
        if (trip) Breath();
        if (RoundTrip(window, deadline) != Answer::Answered) return "the program did not take the click in time";
    }
    return {};
}

}  // namespace

const char* ElementActionName(Kind kind) {
    switch (kind) {
    case Kind::Invoke: return "invoke";
    case Kind::Focus: return "focus";
    case Kind::Select: return "select";
    case Kind::SetValue: return "setvalue";
    case Kind::Click: return "click";
    }
    return "";
}

std::string ActOnElement(const Element& element, ElementFacts& facts, const ElementAction& action,
                         const Deadline& deadline) {
    IAccessible* const object = element.Object();
    const VARIANT self = element.Self();
    switch (action.kind) {
    case Kind::Invoke: {
        element.Read(facts, kElementState | kElementDefaultAction);
        // The program would take the call: the refusal is ours.
        if (facts.states & STATE_SYSTEM_UNAVAILABLE) return "it is unavailable (disabled)";
        if (facts.defaultAction.empty()) return "it has no default action";
        const HRESULT hr = object->accDoDefaultAction(self);
        if (FAILED(hr)) return Refused("its default action", hr);
        facts.read &= ~(kElementState | kElementDefaultAction);
        element.Read(facts, kElementState | kElementDefaultAction);
        return {};
    }
    case Kind::Focus:
    case Kind::Select: {
        const bool select = action.kind == Kind::Select;
        const long flags = select ? SELFLAG_TAKESELECTION | SELFLAG_TAKEFOCUS : SELFLAG_TAKEFOCUS;
        const HRESULT hr = object->accSelect(flags, self);
        if (FAILED(hr)) return Refused(select ? "the selection" : "the focus", hr);
        const unsigned long state = select ? STATE_SYSTEM_SELECTED : STATE_SYSTEM_FOCUSED;
        if (!Reads(element, facts, kElementState, deadline, [state](const ElementFacts& f) { return (f.states & state) != 0; }))
            return select ? "it does not read selected" : "it does not read focused";
        return {};
    }
    case Kind::SetValue: {
        const std::wstring& value = action.value;
        const AccessibleLibrary& library = Oleacc();
        BSTR text = library.newText(value.data(), static_cast<UINT>(value.size()));
        if (!text) return "out of memory";
        const HRESULT hr = object->put_accValue(self, text);
        library.freeText(text);
        if (hr == E_NOTIMPL || hr == DISP_E_MEMBERNOTFOUND) return "it takes no value";
        if (FAILED(hr)) return Refused("the value", hr);
        if (!Reads(element, facts, kElementValue, deadline, [&value](const ElementFacts& f) { return f.value == value; }))
            return "it holds another value afterwards";
        return {};
    }
    case Kind::Click: return Click(element, facts, deadline);
    }
    return {};
}

}  // namespace qvlist

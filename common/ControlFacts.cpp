#include "ControlFacts.h"

#include "ChildWindows.h"
#include "ClassNN.h"
#include "PhysicalPixels.h"
#include "TextCodes.h"

ControlFactsReader::ControlFactsReader(Reading reading, ControlTextReader& texts) : reading_(reading), texts_(texts) {}

std::vector<ControlFacts> ControlFactsReader::List(HWND window) {
    const std::vector<HWND> handles = EnumerateChildWindows(window);
    // Names read for an earlier window's controls may name classes gone since.
    namesByAtom_.clear();
    std::vector<ControlFacts> controls;
    controls.reserve(handles.size());
    std::vector<std::string> classes;
    classes.reserve(handles.size());
    for (const HWND handle : handles) {
        ControlFacts f;
        f.window = window;
        f.handle = handle;
        // Every control of this window was listed before its name is read:
        // while it lives, its class does, and the atom names that class alone.
        const auto atom = static_cast<ATOM>(GetClassLongW(handle, GCW_ATOM));
        if (atom == 0) continue;
        auto known = FindId(namesByAtom_, atom);
        if (!FoundId(namesByAtom_, known, atom)) {
            std::string name = ReadClassBytes(handle, reading_);
            if (name.empty()) continue;
            known = namesByAtom_.emplace(known, atom, std::move(name));
        }
        f.className = known->second;
        classes.push_back(f.className);
        controls.push_back(std::move(f));
    }
    const std::vector<std::string> names = NumberClasses(classes);
    for (std::size_t i = 0; i < controls.size(); ++i) controls[i].classNN = names[i];
    return controls;
}

ControlFactsReader::WindowArea& ControlFactsReader::AreaOf(HWND window) {
    if (area_.window != window) {
        area_ = WindowArea();
        area_.window = window;
    }
    return area_;
}

bool ControlFactsReader::Complete(ControlFacts& facts, unsigned wanted) {
    const unsigned missing = wanted & ~facts.read;
    const HWND control = facts.handle;
    // Style, id and parent read as 0 for a dead control: a reading that
    // fails for one, or a last look, tells.
    bool alive = false;
    if (missing & kControlId) facts.id = GetDlgCtrlID(control);
    if (missing & kControlParent) facts.parent = GetAncestor(control, GA_PARENT);
    if (missing & kControlStyle) {
        const LONG style = GetWindowLongW(control, GWL_STYLE);
        facts.visible = (style & WS_VISIBLE) != 0;
        facts.enabled = (style & WS_DISABLED) == 0;
    }
    if (missing & kControlFocus) {
        WindowArea& area = AreaOf(facts.window);
        if (!area.focusRead) {
            // The focus is the window's thread's: the control of it that has it.
            GUITHREADINFO info = {};
            info.cbSize = sizeof info;
            if (GetGUIThreadInfo(GetWindowThreadProcessId(facts.window, nullptr), &info)) area.focus = info.hwndFocus;
            area.focusRead = true;
        }
        facts.focused = area.focus == control;
    }
    if (missing & kControlPlace) {
        WindowArea& area = AreaOf(facts.window);
        PhysicalPixels physical;
        if (!area.originRead) {
            area.clientOrigin = {0, 0};
            ClientToScreen(facts.window, &area.clientOrigin);
            area.originRead = true;
        }
        RECT r;
        if (!GetWindowRect(control, &r)) return false;
        facts.x = r.left;
        facts.y = r.top;
        facts.width = r.right - r.left;
        facts.height = r.bottom - r.top;
        facts.clientX = r.left - area.clientOrigin.x;
        facts.clientY = r.top - area.clientOrigin.y;
        alive = true;
    }
    if (missing & kControlText) {
        std::wstring text;
        const ControlTextReader::Result result = texts_.Read(control, text);
        if (result == ControlTextReader::Result::Gone) return false;
        facts.hung = result == ControlTextReader::Result::Hung;
        facts.unasked = result == ControlTextReader::Result::Late;
        facts.text = Narrow(text, reading_ == Reading::Wide ? CP_UTF8 : CP_ACP);
        alive = true;
    }
    facts.read |= missing;
    return alive || missing == 0 || IsWindow(control);
}

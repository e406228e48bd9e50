#include "AccessibleNames.h"

#include <cwctype>
#include <iterator>

namespace {

// ROLE_SYSTEM_TITLEBAR (1) to ROLE_SYSTEM_OUTLINEBUTTON (0x40), in order.
const wchar_t* const kRoles[] = {
    L"titlebar", L"menubar", L"scrollbar", L"grip", L"sound", L"cursor", L"caret", L"alert", L"window",
    L"client", L"menupopup", L"menuitem", L"tooltip", L"application", L"document", L"pane", L"chart",
    L"dialog", L"border", L"grouping", L"separator", L"toolbar", L"statusbar", L"table", L"columnheader",
    L"rowheader", L"column", L"row", L"cell", L"link", L"helpballoon", L"character", L"list", L"listitem",
    L"outline", L"outlineitem", L"pagetab", L"propertypage", L"indicator", L"graphic", L"statictext",
    L"text", L"pushbutton", L"checkbutton", L"radiobutton", L"combobox", L"droplist", L"progressbar",
    L"dial", L"hotkeyfield", L"slider", L"spinbutton", L"diagram", L"animation", L"equation",
    L"buttondropdown", L"buttonmenu", L"buttondropdowngrid", L"whitespace", L"pagetablist", L"clock",
    L"splitbutton", L"ipaddress", L"outlinebutton",
};

// STATE_SYSTEM_UNAVAILABLE (bit 0) to STATE_SYSTEM_HASPOPUP (bit 30).
const wchar_t* const kStates[] = {
    L"unavailable", L"selected", L"focused", L"pressed", L"checked", L"mixed", L"readonly", L"hottracked",
    L"default", L"expanded", L"collapsed", L"busy", L"floating", L"marqueed", L"animated", L"invisible",
    L"offscreen", L"sizeable", L"moveable", L"selfvoicing", L"focusable", L"selectable", L"linked",
    L"traversed", L"multiselectable", L"extselectable", L"alert_low", L"alert_medium", L"alert_high",
    L"protected", L"haspopup",
};

}  // namespace

std::wstring RoleName(long role) {
    if (role >= 1 && role <= static_cast<long>(std::size(kRoles))) return kRoles[role - 1];
    return std::to_wstring(role);
}

bool RoleOfName(const std::wstring& name, long& role) {
    if (name.empty()) return false;
    std::wstring lower;
    for (const wchar_t c : name) lower += static_cast<wchar_t>(std::towlower(c));
    for (std::size_t i = 0; i < std::size(kRoles); ++i)
        if (lower == kRoles[i]) {
            role = static_cast<long>(i + 1);
            return true;
        }
    if (lower.size() > 9 || lower.find_first_not_of(L"0123456789") != std::wstring::npos) return false;
    role = std::stol(lower);
    return true;
}

std::wstring StateNames(unsigned long states) {
    std::wstring names;
    for (std::size_t bit = 0; bit < std::size(kStates); ++bit)
        if (states & (1ul << bit)) names.append(names.empty() ? L"" : L"|").append(kStates[bit]);
    return names;
}

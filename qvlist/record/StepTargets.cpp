#include "record/StepTargets.h"

#include <algorithm>

#include "act/ControlRequest.h"
#include "ControlFacts.h"
#include "Deadline.h"
#include "select/ControlRecords.h"
#include "select/ControlSelection.h"
#include "select/Selection.h"
#include "select/WindowRecords.h"
#include "TextCodes.h"
#include "WindowFacts.h"
#include "WindowSelectors.h"

namespace qvlist {

namespace {

// How long a step's reading of a window's controls may take.
constexpr double kReadingMs = 2000;
// A label longer than this is confirmed by its start.
constexpr std::size_t kMostLabel = 60;

using Form = StepArgument::Form;

std::wstring FromUtf8(const std::string& text) { return Widen(text, CP_UTF8); }

bool Ascii(const std::wstring& text) {
    return std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= 0x20 && c <= 0x7E; });
}

// The program, class and title as the replay reads them: outside ASCII,
// with /utf8.
void NeedsUtf8(StepArguments& arguments, const std::wstring& text) {
    const bool asked = std::any_of(arguments.begin(), arguments.end(), [](const StepArgument& a) { return a.name == L"utf8"; });
    if (!asked && !Ascii(text)) arguments.push_back({L"utf8", Form::Flag, {}});
}

std::wstring Count(std::size_t n, const wchar_t* what) { return std::to_wstring(n) + L" " + what + (n == 1 ? L"" : L"s"); }

std::wstring RealClass(HWND control) {
    wchar_t name[64] = {};
    RealGetWindowClassW(control, name, 64);
    return name;
}

// An edit box's text is what the user typed, no label: it is not the same
// on the next run.
bool Editable(HWND control) {
    std::wstring name = RealClass(control);
    std::transform(name.begin(), name.end(), name.begin(), [](wchar_t c) { return static_cast<wchar_t>(towlower(c)); });
    return name.find(L"edit") != std::wstring::npos || name == L"combobox";
}

bool Password(HWND control) {
    return lstrcmpiW(RealClass(control).c_str(), L"Edit") == 0 && (GetWindowLongW(control, GWL_STYLE) & ES_PASSWORD);
}

// The label's first line, cut where a selection that holds it still tells.
std::wstring Label(const std::wstring& text) {
    std::wstring label = text.substr(0, text.find_first_of(L"\r\n"));
    if (label.size() > kMostLabel) {
        std::size_t end = kMostLabel;
        if (label[end - 1] >= 0xD800 && label[end - 1] <= 0xDBFF) --end;  // never half a pair
        label.resize(end);
    }
    return label;
}

}  // namespace

StepTarget WindowTarget(HWND window) {
    StepTarget target;
    WindowFactsReader reader(Reading::Wide);
    WindowFacts facts;
    facts.handle = window;
    if (!reader.Complete(facts, kFactClass | kFactTitle | kFactImage)) return target;
    Selection selection;
    selection.className = FromUtf8(facts.className);
    selection.exe = FromUtf8(facts.exe);
    const std::wstring title = FromUtf8(facts.title);
    selection.untitled = title.empty();
    const auto picked = [&] {
        const auto windows = SelectWindows(selection, Reading::Wide, 0);
        const bool alone = windows.size() == 1 && windows[0].handle == window;
        if (!alone) target.doubt = L"the selection picks " + Count(windows.size(), L"window");
        return alone;
    };
    bool alone = picked();
    if (!alone && !title.empty()) {
        selection.title = title;
        selection.exact = true;
        target.doubt.clear();
        alone = picked();
    }
    StepArguments& arguments = target.arguments;
    if (!selection.exe.empty()) arguments.push_back({L"exe", Form::Text, selection.exe});
    arguments.push_back({L"class", Form::Text, selection.className});
    if (selection.untitled) arguments.push_back({L"untitled", Form::Flag, {}});
    if (selection.exact) {
        arguments.push_back({L"title", Form::Text, title});
        arguments.push_back({L"exact", Form::Flag, {}});
    }
    for (const std::wstring& text : {selection.exe, selection.className, selection.title}) NeedsUtf8(arguments, text);
    target.name = title.empty() ? selection.className : title;
    target.found = true;
    return target;
}

StepTarget ControlTarget(HWND window, HWND control) {
    StepTarget target;
    ControlTextReader texts(Deadline::After(kReadingMs), kControlAnswerLimitMs);
    ControlFactsReader reader(Reading::Wide, texts);
    std::vector<ControlFacts> controls = reader.List(window);
    const auto it = std::find_if(controls.begin(), controls.end(), [&](const ControlFacts& c) { return c.handle == control; });
    if (it == controls.end() || !reader.Complete(*it, kControlId | kControlText)) return target;
    const ControlFacts& facts = *it;
    const auto sameId = std::count_if(controls.begin(), controls.end(), [&](ControlFacts& c) {
        return reader.Complete(c, kControlId) && c.id == facts.id;
    });
    ControlSelection selection;
    StepArguments& arguments = target.arguments;
    const std::wstring classNN = FromUtf8(facts.classNN);
    if (sameId == 1 && facts.id != 0 && facts.id != -1) {
        selection.byId = true;
        selection.id = facts.id;
        arguments.push_back({L"controlid", Form::Word, std::to_wstring(facts.id)});
    } else {
        // /control has no hex form: a class name no quoting carries is no selector.
        if (!CarriedQuoted(WideString(classNN.begin(), classNN.end()))) return target;
        selection.classNN = classNN;
        arguments.push_back({L"control", Form::Quoted, classNN});
    }
    const std::wstring label = Password(control) || Editable(control) ? std::wstring() : Label(FromUtf8(facts.text));
    if (!label.empty()) {
        selection.text = label;
        arguments.push_back({L"controltext", Form::Text, label});
        NeedsUtf8(arguments, label);
    }
    ControlTextReader checking(Deadline::After(kReadingMs), kControlAnswerLimitMs);
    const PickedControls picked = SelectControls({window}, selection, Reading::Wide, 0, checking);
    if (picked.controls.size() != 1 || picked.controls[0].handle != control)
        target.doubt = L"the selection picks " + Count(picked.controls.size(), L"control");
    target.name = label.empty() ? classNN : label;
    target.found = true;
    return target;
}

}  // namespace qvlist

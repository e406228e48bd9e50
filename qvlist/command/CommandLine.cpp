#include "command/CommandLine.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <utility>

#include "command/SwitchValues.h"
#include "command/Switches.h"
#include "TextCodes.h"

namespace qvlist {

namespace {

std::wstring ActionSwitch(WindowAction::Kind kind) { return L"/" + Widen(ActionName(kind), CP_ACP); }

// Controls are picked inside the windows the selection picks, and listed
// or acted on in place of the windows.
void CheckControls(Options& o, bool watch) {
    ControlRequest& controls = o.controls;
    ListFormat& format = o.format;
    if (!controls.listed) {
        if (!o.fieldList.empty() && format.fields.empty())
            BadArgument("/fields needs known field names, each once, separated by commas, not", o.fieldList);
        return;
    }
    if (!o.fieldList.empty() && !ParseControlFieldList(o.fieldList, controls.format.fields))
        BadArgument("/fields needs known control field names, each once, separated by commas, not", o.fieldList);
    format.fields.clear();
    controls.format.csv = format.csv;
    controls.format.json = format.json;
    if (!o.selection.Given()) BadArgument("controls need a window selection:", L"/controls");
    // /keys is pressed on the control picked when there is one.
    if (o.request.acts && o.request.action.kind == WindowAction::Kind::Keys) {
        if (controls.acts) BadArgument("one action at a time:", L"/keys");
        controls.acts = true;
        controls.action.kind = ControlAction::Kind::Keys;
        controls.action.keys = std::move(o.request.action.keys);
        o.request.acts = false;
    }
    if (o.request.acts) BadArgument("a window action does not go with controls:", ActionSwitch(o.request.action.kind));
    // The watch acts on controls; it does not list them.
    if (watch && !controls.acts) BadArgument("with /watch, controls need a control action:", L"/controls");
    if (o.request.waitClose) BadArgument("no controls are left after", L"/waitclose");
}

// Elements are picked inside the windows (or controls) picked, and listed
// or acted on in their place; with an element condition the action is the
// element's, and keys go to no element.
void CheckElements(Options& o, bool watch, bool controlsAsked) {
    ElementRequest& elements = o.elements;
    if (!elements.listed) return;
    ControlRequest& controls = o.controls;
    if (controls.acts) {
        if (controls.action.kind != ControlAction::Kind::Click)
            BadArgument("focus the element, then press keys in front; not with elements:",
                        L"/" + Widen(ControlActionName(controls.action.kind), CP_ACP), L"/elements");
        if (elements.acts) BadArgument("one action at a time:", L"/click", L"/elements");
        elements.acts = true;
        elements.action.kind = ElementAction::Kind::Click;
        controls.acts = false;
    }
    controls.listed = controlsAsked || !controls.selection.classNN.empty() || controls.selection.byId ||
                      !controls.selection.text.empty();
    if (o.request.acts && o.request.action.kind == WindowAction::Kind::Keys)
        BadArgument("focus the element, then press keys in front; not with elements:", L"/keys", L"/elements");
    if (o.request.acts) BadArgument("a window action does not go with elements:", ActionSwitch(o.request.action.kind), L"/elements");
    if (!o.fieldList.empty() && !ParseElementFieldList(o.fieldList, elements.format.fields))
        BadArgument("/fields needs known element field names, each once, separated by commas, not", o.fieldList, L"/elements");
    o.format.fields.clear();
    controls.format.fields.clear();
    elements.format.csv = o.format.csv;
    elements.format.json = o.format.json;
    if (!o.selection.Given()) BadArgument("elements need a window selection:", L"/elements", L"/elements");
    // The watch acts on elements in the whole window; it does not list them.
    if (watch && !elements.acts) BadArgument("with /watch, elements need an element action:", L"/elements", L"/elements");
    if (watch && controls.listed) BadArgument("with /watch, elements are looked for in the whole window, not in a control:", L"/elements", L"/elements");
    if (o.request.waitClose) BadArgument("no elements are left after", L"/waitclose", L"/elements");
}

// "/out /csv" forgot the file's name: writing a file "\csv" helps nobody. A
// title may read as a switch ("/all"): other values are taken as given.
bool SwitchInPlaceOfFile(const SwitchDeclaration& declared, const std::wstring& value) {
    return std::strcmp(declared.value ? declared.value : "", "FILE") == 0 && value.size() >= 2 &&
           (value[0] == L'/' || value[0] == L'-') && FindSwitch(value);
}

bool Named(const SwitchDeclaration* s, const wchar_t* name) { return std::wcscmp(s->name, name) == 0; }

// The rules come from their file: the command line says only how the watch
// runs, or that it is to stop.
void CheckRules(const Options& o, const std::vector<const SwitchDeclaration*>& seen) {
    if (o.background && o.stop) BadArgument("one at a time:", L"/stop");
    for (const SwitchDeclaration* s : seen) {
        if (s->topic == Topic::Rules || s->topic == Topic::Overview) continue;
        if (o.stop) {
            if (!Named(s, L"timeout")) BadArgument("/stop takes only /timeout:", SwitchName(*s));
            continue;
        }
        const bool run = Named(s, L"for") || Named(s, L"interval") || Named(s, L"out") || Named(s, L"csv") ||
                         Named(s, L"json") || Named(s, L"utf8");
        if (!run) BadArgument("with /rules, each rule is a line of its file:", SwitchName(*s));
    }
    if (o.format.json && o.format.csv) BadArgument("one format at a time:", L"/json");
}

// A recording watches the user: only how long it may, and how long its
// steps will wait.
void CheckRecord(const std::vector<const SwitchDeclaration*>& seen) {
    for (const SwitchDeclaration* s : seen)
        if (s->topic != Topic::Record && s->topic != Topic::Overview && !Named(s, L"for"))
            BadArgument("/record takes only /for and /steptimeout:", SwitchName(*s), L"/record");
}

// An argument that is no switch; after a switch that takes no value, where
// one a letter from it takes one (/controls Edit1), that one is named.
[[noreturn]] void NotASwitch(const std::vector<std::wstring>& args, std::size_t i) {
    const SwitchDeclaration* before = i > 0 ? FindSwitch(args[i - 1]) : nullptr;
    const SwitchDeclaration* meant = before && !before->value ? NearestSwitch(args[i - 1], 1, true) : nullptr;
    if (meant) {
        const std::wstring name = SwitchName(*meant);
        throw BadCommandLine("not a switch: \"" + Narrow(args[i], CP_ACP) + "\"; " + Narrow(SwitchName(*before), CP_ACP) +
                                 " takes no value, " + Narrow(name, CP_ACP) + " does: " + Narrow(name + L" " + args[i], CP_ACP),
                             args[i], name);
    }
    BadArgument("not a switch:", args[i]);
}

// A switch no one declared, and the one most like it.
[[noreturn]] void UnknownSwitch(const std::wstring& arg) {
    // Two letters off, one in a short name: further than that is another word.
    const SwitchDeclaration* nearest = NearestSwitch(arg, arg.size() <= 5 ? 1 : 2);
    if (!nearest) BadArgument("unknown switch", arg);
    const std::wstring name = SwitchName(*nearest);
    throw BadCommandLine("unknown switch \"" + Narrow(arg, CP_ACP) + "\"; the nearest is " + Narrow(name, CP_ACP), arg, name);
}

// "on|off": "on or off".
std::string Alternatives(const char* value) {
    std::string words = value;
    for (std::size_t bar; (bar = words.find('|')) != std::string::npos;) words.replace(bar, 1, " or ");
    return words;
}

Options Parse(const std::vector<std::wstring>& args) {
    Options options;
    std::vector<const SwitchDeclaration*> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::wstring& arg = args[i];
        if (arg.size() < 2 || (arg[0] != L'/' && arg[0] != L'-')) NotASwitch(args, i);
        const SwitchDeclaration* const known = FindSwitch(arg);
        if (!known) UnknownSwitch(arg);
        const std::wstring name = SwitchName(*known);
        try {
            if (std::find(seen.begin(), seen.end(), known) != seen.end()) BadArgument("switch given twice:", arg);
            seen.push_back(known);
            std::wstring value;
            const bool optional = known->value && known->value[0] == '[';
            const bool follows = i + 1 < args.size() && !(optional && (args[i + 1][0] == L'/' || args[i + 1][0] == L'-'));
            if (known->value && follows) {
                value = args[++i];
                if (SwitchInPlaceOfFile(*known, value))
                    BadArgument("a value must follow " + Narrow(arg, CP_ACP) + ", not the switch", value);
            } else if (known->value && !optional) {
                if (std::strchr(known->value, '|'))
                    throw BadCommandLine("a value must follow \"" + Narrow(arg, CP_ACP) + "\": " + Alternatives(known->value), arg);
                BadArgument("a value must follow", arg);
            }
            known->apply(options, value);
        } catch (BadCommandLine& e) {
            e.about = name;  // what was wrong was with this switch
            throw;
        }
    }
    const bool watch = std::any_of(seen.begin(), seen.end(), [](const SwitchDeclaration* s) { return Named(s, L"watch"); });
    if (!options.recordFile.empty()) {
        if (!options.rulesFile.empty()) BadArgument("one at a time:", L"/rules");
        CheckRecord(seen);
        return options;
    }
    if (!options.stepTimeout.empty()) BadArgument("only with /record:", L"/steptimeout");
    if (!options.rulesFile.empty()) {
        CheckRules(options, seen);
        return options;
    }
    if (options.background) BadArgument("only with /rules:", L"/background");
    if (options.stop) BadArgument("only with /rules:", L"/stop");
    for (const SwitchDeclaration* s : seen)
        if (s->watchOnly && !watch) BadArgument("only with /watch:", SwitchName(*s));
    const Selection& selection = options.selection;
    const ListFormat& format = options.format;
    const ActionRequest& request = options.request;
    if (selection.exact && selection.title.empty()) BadArgument("only with /title:", L"/exact");
    if (selection.untitled && !selection.title.empty()) BadArgument("a title is no untitled window:", L"/untitled");
    if (format.json && format.csv) BadArgument("one format at a time:", L"/json");
    const bool controlsAsked =
        std::any_of(seen.begin(), seen.end(), [](const SwitchDeclaration* s) { return Named(s, L"controls"); });
    CheckElements(options, watch, controlsAsked);
    if (!options.elements.listed) CheckControls(options, watch);
    else if (options.controls.listed && !options.fieldList.empty()) options.controls.format.fields.clear();
    if (!options.fieldList.empty() && !format.json && !format.csv) BadArgument("only with /csv or /json:", L"/fields");
    const bool waits = request.Waits();
    // A wait needs to know which windows; the watch has no end to wait for.
    if (waits && watch) BadArgument("not with /watch:", L"a wait", L"/watch");
    // A watch acts on the windows as they come: no fields of theirs are written.
    const bool watchActs = watch && (request.acts || options.controls.acts || options.elements.acts);
    if (watchActs && !options.fieldList.empty())
        BadArgument("not with an action in a watch:", L"/fields");
    // What was pointed at before the watch began is no rule for the windows to come.
    if (watchActs && selection.pointing != Selection::Pointing::None)
        BadArgument("not with an action in a watch:", L"a window pointed at", L"/watch");
    if (request.acts && !selection.Given()) BadArgument("an action needs a selection:", ActionSwitch(request.action.kind));
    if (waits && !selection.Given()) BadArgument("a wait needs a selection:", request.wait ? L"/wait" : L"/waitclose");
    if (request.wait && request.waitClose) BadArgument("one wait at a time:", L"/waitclose");
    if (request.waitClose && request.acts) BadArgument("nothing is left to act on after", L"/waitclose");
    const bool acts = request.acts || options.controls.acts || options.elements.acts;
    if (request.all && !acts) BadArgument("only with an action:", L"/all");
    const bool picks = selection.pointing == Selection::Pointing::Click;
    if (request.timeoutMs > 0 && !acts && !waits && !options.controls.listed && !options.elements.listed && !picks)
        BadArgument("only with an action, a wait, /controls, /elements or /pick:", L"/timeout");
    return options;
}

}  // namespace

Options ParseOptions(const std::vector<std::wstring>& args) {
    try {
        return Parse(args);
    } catch (BadCommandLine& e) {
        // Switches that do not go together: the one named is the one to read about.
        if (e.about.empty()) e.about = e.argument;
        throw;
    }
}

}  // namespace qvlist

#include "command/Options.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <cwctype>

#include "TextCodes.h"

namespace qvlist {

namespace {

struct Switch {
    const wchar_t* name;
    bool takesValue;
    void (*apply)(Options&, const std::wstring& value);
    bool watchOnly;
};

void SetFor(Options& o, const std::wstring& v) {
    o.timing.forSeconds = Seconds(v, "/for needs a positive number of seconds, not") / 1000.0;
}

void SetInterval(Options& o, const std::wstring& v) {
    const char* const need = "/interval needs whole milliseconds from 10 to 86400000, not";
    const double ms = PlainNumber(v, need);
    if (ms != std::floor(ms) || ms < kMinIntervalMs || ms > 86400000) BadArgument(need, v);
    o.timing.intervalMs = static_cast<unsigned>(ms);
}

void SetPid(Options& o, const std::wstring& v) {
    o.selection.byProcess = true;
    o.selection.processId = static_cast<DWORD>(WholeNumber(v, false, 0xFFFFFFFFull, "/pid needs a process id, not"));
}

void SetHandle(Options& o, const std::wstring& v) {
    o.selection.byHandle = true;
    const auto n = WholeNumber(v, true, static_cast<UINT_PTR>(-1), "/handle needs a window handle (0x and hex digits, or decimal), not");
    o.selection.handle = reinterpret_cast<HWND>(static_cast<UINT_PTR>(n));
}

// A text value and its hex form fill the same condition: one of the two.
void SetText(std::wstring& condition, const wchar_t* name, const std::wstring& text) {
    if (!condition.empty()) BadArgument("one of the two forms at a time:", name);
    if (text.empty()) BadArgument("an empty value is no condition:", name);
    condition = text;
}

const char kHexNeed[] = "needs the hex digits of UTF-8 bytes, not";

using Kind = WindowAction::Kind;

std::wstring SwitchOf(Kind kind) { return L"/" + Widen(ActionName(kind), CP_ACP); }

// The action switches; a second one, even another, is refused.
void SetAction(Options& o, Kind kind) {
    if (o.request.acts) BadArgument("one action at a time:", SwitchOf(kind));
    o.request.acts = true;
    o.request.action.kind = kind;
}

template <Kind kind>
void SetPlainAction(Options& o, const std::wstring&) {
    SetAction(o, kind);
}

void SetTopmost(Options& o, const std::wstring& v) {
    SetAction(o, Kind::Topmost);
    o.request.action.topmost = ParseTopmostValue(v);
}

void SetMove(Options& o, const std::wstring& v) {
    SetAction(o, Kind::Move);
    o.request.action.place = ParseMoveValue(v);
}

void SetTimeout(Options& o, const std::wstring& v) {
    o.request.timeoutMs = ParseTimeoutValue(v);
    o.request.timeoutText = v;
}

void SetOut(Options& o, const std::wstring& v) {
    if (v.empty()) BadArgument("a value must follow", L"/out");
    o.out = v;
}

using Pointing = Selection::Pointing;

// /point, /pointer, /pick: one of the three.
void SetPointing(Options& o, Pointing pointing, const wchar_t* name) {
    if (o.selection.pointing != Pointing::None) BadArgument("one way of pointing at a time:", name);
    o.selection.pointing = pointing;
}

void SetPoint(Options& o, const std::wstring& v) {
    SetPointing(o, Pointing::At, L"/point");
    o.selection.point = ParsePointValue(v);
}

// Window or control fields: which, the whole command line tells.
void SetFields(Options& o, const std::wstring& v) {
    if (v.empty()) BadArgument("/fields needs known field names, each once, separated by commas, not", v);
    o.fieldList = v;
    if (!ParseFieldList(v, o.format.fields)) o.format.fields.clear();
}

void ListControls(Options& o, const std::wstring&) { o.controls.listed = true; }

void SetControlName(Options& o, const std::wstring& v) {
    o.controls.listed = true;
    SetText(o.controls.selection.classNN, L"/control", v);
}

void SetControlId(Options& o, const std::wstring& v) {
    o.controls.listed = true;
    o.controls.selection.byId = true;
    o.controls.selection.id = ParseControlId(v);
}

void SetControlText(Options& o, const std::wstring& v) {
    o.controls.listed = true;
    SetText(o.controls.selection.text, L"/controltext", v);
}

// The control actions; a second one, even another, is refused. An empty
// text is one to set, but nothing to type.
template <ControlAction::Kind kind>
void SetControlAction(Options& o, const std::wstring& v) {
    const std::wstring name = L"/" + Widen(ControlActionName(kind), CP_ACP);
    if (o.controls.acts) BadArgument("one action at a time:", name);
    if (kind == ControlAction::Kind::Send && v.empty()) BadArgument("nothing to type:", name);
    o.controls.listed = true;
    o.controls.acts = true;
    o.controls.action = {kind, v};
}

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
    if (o.request.acts) BadArgument("a window action does not go with controls:", SwitchOf(o.request.action.kind));
    if (watch) BadArgument("not with /watch:", L"/controls");
    if (o.request.waitClose) BadArgument("no controls are left after", L"/waitclose");
}

// Usage and version win over whatever else is asked.
const Switch kSwitches[] = {
    {L"?", false, [](Options& o, const std::wstring&) { o.action = Action::Usage; }, false},
    {L"version", false,
     [](Options& o, const std::wstring&) {
         if (o.action != Action::Usage) o.action = Action::Version;
     },
     false},
    {L"csv", false, [](Options& o, const std::wstring&) { o.format.csv = true; }, false},
    {L"utf8", false, [](Options& o, const std::wstring&) { o.format.utf8 = true; }, false},
    {L"empty", false, [](Options& o, const std::wstring&) { o.selection.includeUntitled = true; }, false},
    {L"out", true, SetOut, false},
    {L"watch", false,
     [](Options& o, const std::wstring&) {
         if (o.action == Action::List) o.action = Action::Watch;
     },
     false},
    {L"json", false, [](Options& o, const std::wstring&) { o.format.json = true; }, false},
    {L"fields", true, SetFields, false},
    {L"title", true, [](Options& o, const std::wstring& v) { SetText(o.selection.title, L"/title", v); }, false},
    {L"titlehex", true,
     [](Options& o, const std::wstring& v) {
         SetText(o.selection.title, L"/titlehex", ParseHexText(v, std::string("/titlehex ") + kHexNeed));
     },
     false},
    {L"exact", false, [](Options& o, const std::wstring&) { o.selection.exact = true; }, false},
    {L"untitled", false, [](Options& o, const std::wstring&) { o.selection.untitled = true; }, false},
    {L"class", true, [](Options& o, const std::wstring& v) { SetText(o.selection.className, L"/class", v); }, false},
    {L"classhex", true,
     [](Options& o, const std::wstring& v) {
         SetText(o.selection.className, L"/classhex", ParseHexText(v, std::string("/classhex ") + kHexNeed));
     },
     false},
    {L"exe", true, [](Options& o, const std::wstring& v) { SetText(o.selection.exe, L"/exe", v); }, false},
    {L"exehex", true,
     [](Options& o, const std::wstring& v) {
         SetText(o.selection.exe, L"/exehex", ParseHexText(v, std::string("/exehex ") + kHexNeed));
     },
     false},
    {L"pid", true, SetPid, false},
    {L"handle", true, SetHandle, false},
    {L"visible", false, [](Options& o, const std::wstring&) { o.selection.visible = true; }, false},
    {L"apps", false, [](Options& o, const std::wstring&) { o.selection.apps = true; }, false},
    {L"foreground", false, [](Options& o, const std::wstring&) { o.selection.foreground = true; }, false},
    {L"point", true, SetPoint, false},
    {L"pointer", false, [](Options& o, const std::wstring&) { SetPointing(o, Pointing::Pointer, L"/pointer"); }, false},
    {L"pick", false, [](Options& o, const std::wstring&) { SetPointing(o, Pointing::Click, L"/pick"); }, false},
    {L"activate", false, SetPlainAction<Kind::Activate>, false},
    {L"close", false, SetPlainAction<Kind::Close>, false},
    {L"minimize", false, SetPlainAction<Kind::Minimize>, false},
    {L"maximize", false, SetPlainAction<Kind::Maximize>, false},
    {L"restore", false, SetPlainAction<Kind::Restore>, false},
    {L"show", false, SetPlainAction<Kind::Show>, false},
    {L"hide", false, SetPlainAction<Kind::Hide>, false},
    {L"topmost", true, SetTopmost, false},
    {L"move", true, SetMove, false},
    {L"all", false, [](Options& o, const std::wstring&) { o.request.all = true; }, false},
    {L"wait", false, [](Options& o, const std::wstring&) { o.request.wait = true; }, false},
    {L"waitclose", false, [](Options& o, const std::wstring&) { o.request.waitClose = true; }, false},
    {L"timeout", true, SetTimeout, false},
    {L"controls", false, ListControls, false},
    {L"control", true, SetControlName, false},
    {L"controlid", true, SetControlId, false},
    {L"controltext", true, SetControlText, false},
    {L"click", false, SetControlAction<ControlAction::Kind::Click>, false},
    {L"settext", true, SetControlAction<ControlAction::Kind::SetText>, false},
    {L"send", true, SetControlAction<ControlAction::Kind::Send>, false},
    {L"for", true, SetFor, true},
    {L"interval", true, SetInterval, true},
};

std::wstring Lower(std::wstring s) {
    std::transform(s.begin(), s.end(), s.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    return s;
}

// The switch arg names (after its / or -), or nullptr.
const Switch* Known(const std::wstring& arg) {
    const std::wstring name = Lower(arg.substr(1));
    const auto known = std::find_if(std::begin(kSwitches), std::end(kSwitches),
                                    [&](const Switch& s) { return name == s.name; });
    return known == std::end(kSwitches) ? nullptr : known;
}

}  // namespace

Options ParseOptions(const std::vector<std::wstring>& args) {
    Options options;
    std::vector<const Switch*> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::wstring& arg = args[i];
        if (arg.size() < 2 || (arg[0] != L'/' && arg[0] != L'-')) BadArgument("not a switch:", arg);
        const Switch* const known = Known(arg);
        if (!known) BadArgument("unknown switch", arg);
        if (std::find(seen.begin(), seen.end(), known) != seen.end()) BadArgument("switch given twice:", arg);
        seen.push_back(known);
        std::wstring value;
        if (known->takesValue) {
            if (i + 1 == args.size()) BadArgument("a value must follow", arg);
            value = args[++i];
            // "/out /csv" forgot the name: writing a file "\csv" helps nobody.
            // A title may read as a switch ("/all"): selection values are taken as given.
            if (known->apply == SetOut && value.size() >= 2 && (value[0] == L'/' || value[0] == L'-') && Known(value))
                BadArgument("a value must follow " + Narrow(arg, CP_ACP) + ", not the switch", value);
        }
        known->apply(options, value);
    }
    const bool watch = std::any_of(seen.begin(), seen.end(), [](const Switch* s) { return s->name == std::wstring(L"watch"); });
    for (const Switch* s : seen)
        if (s->watchOnly && !watch) BadArgument("only with /watch:", L"/" + std::wstring(s->name));
    const Selection& selection = options.selection;
    const ListFormat& format = options.format;
    const ActionRequest& request = options.request;
    if (selection.exact && selection.title.empty()) BadArgument("only with /title:", L"/exact");
    if (selection.untitled && !selection.title.empty()) BadArgument("a title is no untitled window:", L"/untitled");
    if (format.json && format.csv) BadArgument("one format at a time:", L"/json");
    CheckControls(options, watch);
    if (!options.fieldList.empty() && !format.json && !format.csv) BadArgument("only with /csv or /json:", L"/fields");
    const bool waits = request.Waits();
    // What acts or waits needs to know which windows; the watch does neither.
    if ((request.acts || waits) && watch) BadArgument("not with /watch:", request.acts ? L"an action" : L"a wait");
    if (request.acts && !selection.Given()) BadArgument("an action needs a selection:", SwitchOf(request.action.kind));
    if (waits && !selection.Given()) BadArgument("a wait needs a selection:", request.wait ? L"/wait" : L"/waitclose");
    if (request.wait && request.waitClose) BadArgument("one wait at a time:", L"/waitclose");
    if (request.waitClose && request.acts) BadArgument("nothing is left to act on after", L"/waitclose");
    const bool acts = request.acts || options.controls.acts;
    if (request.all && !acts) BadArgument("only with an action:", L"/all");
    const bool picks = selection.pointing == Pointing::Click;
    if (request.timeoutMs > 0 && !acts && !waits && !options.controls.listed && !picks)
        BadArgument("only with an action, a wait, /controls or /pick:", L"/timeout");
    return options;
}

const char* UsageText() {
    return "Lists the desktop's top-level windows as \"title : class\", sorted as QuorVane sorts them,\r\n"
           "or acts on the ones a selection picks, or lists or drives the controls inside them.\r\n"
           "\r\n"
           "qvlist [/empty] [/csv | /json] [/fields LIST] [/utf8] [/out FILE] [SELECTION]\r\n"
           "qvlist SELECTION [/wait] [ACTION [/all]] [/timeout SECONDS] [/empty]\r\n"
           "       [/csv | /json] [/fields LIST] [/utf8] [/out FILE]\r\n"
           "qvlist SELECTION /waitclose [/timeout SECONDS] [/empty]\r\n"
           "qvlist SELECTION /controls [CONTROLS] [/wait] [CONTROL ACTION [/all]]\r\n"
           "       [/timeout SECONDS] [/empty] [/csv | /json] [/fields LIST] [/utf8] [/out FILE]\r\n"
           "qvlist /pick [/timeout SECONDS] [other SELECTION] [ACTION] [/csv | /json] [/fields LIST]\r\n"
           "       [/utf8] [/out FILE]\r\n"
           "qvlist /watch [/empty] [/csv | /json] [/fields LIST] [/utf8] [/out FILE] [SELECTION]\r\n"
           "       [/interval MS] [/for SECONDS]\r\n"
           "qvlist /version | /?\r\n"
           "\r\n"
           "  /empty      include windows without a title\r\n"
           "  /csv        one CSV record per window: handle, pid, class, title, after a header row\r\n"
           "  /json       a JSON array, one object per window with every field (UTF-8);\r\n"
           "              with /watch, one object per line (JSON Lines) with time and event\r\n"
           "  /fields LIST  with /csv or /json: these fields in this order, separated by commas:\r\n"
           "              handle pid exe path class title visible minimized maximized topmost\r\n"
           "              enabled hung cloaked owner x y width height\r\n"
           "  /utf8       read titles and class names as Unicode and write UTF-8\r\n"
           "  /out FILE   write to FILE instead of standard output: the list replaces FILE\r\n"
           "              whole (or, on failure, leaves it as it was); the watch appends to it\r\n"
           "  /watch      a line for each window opened, closed, retitled, shown, hidden or\r\n"
           "              brought to the foreground, as it happens, until Ctrl+C:\r\n"
           "              time, event, handle, pid, image, title : class\r\n"
           "  /interval MS  how often the watch compares the desktop (default 100, at least 10)\r\n"
           "  /for SECONDS  stop watching after SECONDS\r\n"
           "\r\n"
           "SELECTION: only the windows for which every condition given holds.\r\n"
           "  /title TEXT   the title holds TEXT (letter case ignored; no wildcards)\r\n"
           "  /exact        with /title: the whole title is TEXT\r\n"
           "  /untitled     only windows without a title\r\n"
           "  /class NAME   the class name is NAME (letter case ignored)\r\n"
           "  /exe NAME     the program's file name is NAME, \".exe\" optional\r\n"
           "  /titlehex HEX  /classhex HEX  /exehex HEX  the same, the text given as the hex\r\n"
           "                digits of its UTF-8 bytes (what no shell's quoting can change)\r\n"
           "  /pid N        the process id is N\r\n"
           "  /handle H     that window (0x and hex digits, or decimal), titled or not\r\n"
           "  /visible      visible and not cloaked\r\n"
           "  /apps         the windows the taskbar and Alt+Tab show\r\n"
           "  /foreground   the foreground window\r\n"
           "  /point X,Y    the top-level window a click at that screen point would reach\r\n"
           "  /pointer      the same at the mouse pointer, now\r\n"
           "  /pick         the same at the next left click, which no window gets: waits for\r\n"
           "                it, the window under the pointer outlined; Esc or a right click\r\n"
           "                cancels (3), /timeout SECONDS ends it (5)\r\n"
           "\r\n"
           "ACTION, one per run, on the window the selection picks; the windows it was done\r\n"
           "on are written as the list writes them.\r\n"
           "  /activate     restore it if minimized and make it the foreground window\r\n"
           "  /close        ask it to close, as its close button does (no process is killed)\r\n"
           "  /minimize  /maximize  /restore  /show  /hide\r\n"
           "  /topmost on|off  keep it above other windows, or no longer\r\n"
           "  /move X,Y[,W,H]  its visible frame's top-left corner (and size) in physical\r\n"
           "                pixels, as /json gives them\r\n"
           "  /all          act on every window picked; without it, several do nothing (4)\r\n"
           "  /wait         first wait until a window matches; alone, write the ones found\r\n"
           "  /waitclose    wait until no window matches; writes nothing\r\n"
           "  /timeout SECONDS  how long the whole run may take: /pick and the wait (no\r\n"
           "                limit without it), the action or the reading of controls (5\r\n"
           "                without it)\r\n"
           "\r\n"
           "CONTROLS: inside the windows the selection picks, every control (all descendants,\r\n"
           "in the platform's order, one window after another) as \"text : ClassNN\"; every\r\n"
           "condition given must hold, and each one alone implies /controls.\r\n"
           "  /controls     every control of each window picked; with /point, /pointer or\r\n"
           "                /pick, the deepest control at that point\r\n"
           "  /control NAME  its ClassNN is NAME: the class and its number among the window's\r\n"
           "                controls of that class (Edit1, Button2; letter case ignored)\r\n"
           "  /controlid N  its control ID is N (decimal, or 0x and hex digits)\r\n"
           "  /controltext TEXT  its text holds TEXT (letter case ignored; no wildcards)\r\n"
           "  /fields LIST  with /csv or /json: window handle parent classnn class id text hung\r\n"
           "              visible enabled focused x y width height clientx clienty\r\n"
           "              (/csv without it: window, handle, classnn, id, text)\r\n"
           "  A text is asked of its control; a program's thread has 1 second to answer, the\r\n"
           "  run /timeout (5 without it): a hung thread's controls read empty, hung true.\r\n"
           "CONTROL ACTION, one per run, on the control picked (several: /all, else 4);\r\n"
           "the controls it was done on are written as the list writes them.\r\n"
           "  /click        a left click at its centre, or a button's own click, posted\r\n"
           "  /settext TEXT  set its text (\"\" empties it); done once it reads TEXT\r\n"
           "  /send TEXT    type TEXT into it, a character at a time, posted\r\n"
           "\r\n"
           "Exit codes: 0 done (a watch stopped by Ctrl+C too), 1 the list could not be made\r\n"
           "or written, or the platform refused or failed an action, 2 bad switch, 3 a\r\n"
           "selection matched no window or no control (or /pick was cancelled), 4 an action\r\n"
           "matched several windows or controls without /all, 5 a wait, an action or /pick\r\n"
           "timed out.\r\n";
}

}  // namespace qvlist

#include "command/Switches.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <vector>

#include "command/KeyChords.h"
#include "command/SwitchValues.h"
#include "AccessibleElement.h"
#include "AccessibleNames.h"
#include "TextCodes.h"

namespace qvlist {

namespace {

void SetFor(Options& o, const std::wstring& v) {
    o.timing.forSeconds = Seconds(v, "/for needs a positive number of seconds, not") / 1000.0;
}

void SetInterval(Options& o, const std::wstring& v) {
    const char* const need = "/interval needs whole milliseconds from 10 to 86400000, not";
    const double ms = PlainNumber(v, need);
    if (ms != std::floor(ms) || ms < kMinIntervalMs || ms > 86400000) BadArgument(need, v);
    o.timing.intervalMs = static_cast<unsigned>(ms);
}

void MatchPid(Options& o, const std::wstring& v) {
    o.selection.byProcess = true;
    o.selection.processId = static_cast<DWORD>(WholeNumber(v, false, 0xFFFFFFFFull, "/pid needs a process id, not"));
}

void MatchHandle(Options& o, const std::wstring& v) {
    o.selection.byHandle = true;
    const auto n = WholeNumber(v, true, static_cast<UINT_PTR>(-1), "/handle needs a window handle (0x and hex digits, or decimal), not");
    o.selection.handle = reinterpret_cast<HWND>(static_cast<UINT_PTR>(n));
}

// A text value and its hex form fill the same condition: one of the two.
void SetCondition(std::wstring& condition, const wchar_t* name, const std::wstring& text) {
    if (!condition.empty()) BadArgument("one of the two forms at a time:", name);
    if (text.empty()) BadArgument("an empty value is no condition:", name);
    condition = text;
}

const char kHexNeed[] = "needs the hex digits of UTF-8 bytes, not";

void MatchTitle(Options& o, const std::wstring& v) { SetCondition(o.selection.title, L"/title", v); }
void MatchTitleHex(Options& o, const std::wstring& v) {
    SetCondition(o.selection.title, L"/titlehex", ParseHexText(v, std::string("/titlehex ") + kHexNeed));
}
void MatchClass(Options& o, const std::wstring& v) { SetCondition(o.selection.className, L"/class", v); }
void MatchClassHex(Options& o, const std::wstring& v) {
    SetCondition(o.selection.className, L"/classhex", ParseHexText(v, std::string("/classhex ") + kHexNeed));
}
void MatchExe(Options& o, const std::wstring& v) { SetCondition(o.selection.exe, L"/exe", v); }
void MatchExeHex(Options& o, const std::wstring& v) {
    SetCondition(o.selection.exe, L"/exehex", ParseHexText(v, std::string("/exehex ") + kHexNeed));
}

using Kind = WindowAction::Kind;

// The action switches; a second one, even another, is refused.
void AskAction(Options& o, Kind kind) {
    if (o.request.acts) BadArgument("one action at a time:", L"/" + Widen(ActionName(kind), CP_ACP));
    o.request.acts = true;
    o.request.action.kind = kind;
}

template <Kind kind>
void AskPlainAction(Options& o, const std::wstring&) {
    AskAction(o, kind);
}

void SetTopmost(Options& o, const std::wstring& v) {
    AskAction(o, Kind::Topmost);
    o.request.action.topmost = ParseTopmostValue(v);
}

void SetMove(Options& o, const std::wstring& v) {
    AskAction(o, Kind::Move);
    o.request.action.place = ParseMoveValue(v);
}

// "Hello world": words of letters alone, no chord's + or *.
bool IsWords(const std::wstring& v) {
    return std::any_of(v.begin(), v.end(), [](wchar_t c) { return std::iswalpha(c); }) &&
           std::all_of(v.begin(), v.end(), [](wchar_t c) { return std::iswalpha(c) || c == L' '; });
}

// A window action until the whole command line is read: with controls
// picked, the keys go to the control instead (CommandLine).
void SetKeys(Options& o, const std::wstring& v) {
    AskAction(o, Kind::Keys);
    try {
        o.request.action.keys = ParseKeys(v);
    } catch (const BadCommandLine& e) {
        // Text among the keys, not a chord gone wrong.
        if (!IsWords(v) || std::string(e.what()).find("no key is named") == std::string::npos) throw;
        throw BadCommandLine(std::string(e.what()) + "; a text is typed into a control with /send TEXT", e.argument);
    }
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
void PointWith(Options& o, Pointing pointing, const wchar_t* name) {
    if (o.selection.pointing != Pointing::None) BadArgument("one way of pointing at a time:", name);
    o.selection.pointing = pointing;
}

void MatchPoint(Options& o, const std::wstring& v) {
    PointWith(o, Pointing::At, L"/point");
    o.selection.point = ParsePointValue(v);
}

// Window or control fields: which, the whole command line tells.
void SetFields(Options& o, const std::wstring& v) {
    if (v.empty()) BadArgument("/fields needs known field names, each once, separated by commas, not", v);
    o.fieldList = v;
    if (!ParseFieldList(v, o.format.fields)) o.format.fields.clear();
}

void AboutControls(Options& o, const std::wstring&) { o.controls.listed = true; }

void MatchControlName(Options& o, const std::wstring& v) {
    o.controls.listed = true;
    SetCondition(o.controls.selection.classNN, L"/control", v);
}

void MatchControlId(Options& o, const std::wstring& v) {
    o.controls.listed = true;
    o.controls.selection.byId = true;
    o.controls.selection.id = ParseControlId(v);
}

void MatchControlText(Options& o, const std::wstring& v) {
    o.controls.listed = true;
    SetCondition(o.controls.selection.text, L"/controltext", v);
}

void MatchControlExact(Options& o, const std::wstring& v) {
    o.controls.listed = true;
    SetCondition(o.controls.selection.wholeText, L"/controlexact", v);
}

void MatchControlTextHex(Options& o, const std::wstring& v) {
    o.controls.listed = true;
    SetCondition(o.controls.selection.text, L"/controltexthex", ParseHexText(v, std::string("/controltexthex ") + kHexNeed));
}

// The control actions; a second one, even another, is refused. An empty
// text is one to set, but nothing to type.
template <ControlAction::Kind kind>
void AskControlAction(Options& o, const std::wstring& v) {
    const std::wstring name = L"/" + Widen(ControlActionName(kind), CP_ACP);
    if (o.controls.acts) BadArgument("one action at a time:", name);
    if (kind == ControlAction::Kind::Send && v.empty()) BadArgument("nothing to type:", name);
    o.controls.listed = true;
    o.controls.acts = true;
    o.controls.action = {kind, v};
}

// The text as the hex digits of its UTF-8 bytes: what no command line or
// batch file can change (a quote, %NAME%).
template <ControlAction::Kind kind>
void AskControlActionHex(Options& o, const std::wstring& v) {
    const std::string name = "/" + std::string(ControlActionName(kind)) + "hex";
    AskControlAction<kind>(o, ParseHexText(v, name + " " + kHexNeed));
}

void AskUsage(Options& o, const std::wstring& v) {
    o.action = Action::Usage;
    if (v.empty()) return;
    const TopicDeclaration* topic = FindTopic(v);
    if (!topic) BadArgument("no such topic; the topics are " + TopicNames() + ", not", v);
    o.helpTopic = topic->topic;
}

void AboutElements(Options& o, const std::wstring&) { o.elements.listed = true; }

void MatchRole(Options& o, const std::wstring& v) {
    o.elements.listed = true;
    ElementSelection& s = o.elements.selection;
    s.byRole = true;
    // A name no constant has is a role the program gives as text.
    if (!RoleOfName(v, s.role)) {
        if (v.empty()) BadArgument("an empty value is no condition:", L"/role");
        s.roleText = v;
    }
}

void MatchName(Options& o, const std::wstring& v) {
    o.elements.listed = true;
    SetCondition(o.elements.selection.name, L"/name", v);
}

void MatchNameHex(Options& o, const std::wstring& v) {
    o.elements.listed = true;
    SetCondition(o.elements.selection.name, L"/namehex", ParseHexText(v, std::string("/namehex ") + kHexNeed));
}

void MatchElementPath(Options& o, const std::wstring& v) {
    o.elements.listed = true;
    o.elements.selection.byPath = true;
    if (!ParsePath(v, o.elements.selection.path))
        BadArgument("/elementpath needs 0 or 1-based steps joined by dots (2.3.1), not", v);
}

void SetDepth(Options& o, const std::wstring& v) {
    o.elements.listed = true;
    o.elements.maxDepth = static_cast<int>(WholeNumber(v, false, 1000000, "/depth needs a whole number of levels, not"));
}

template <ElementAction::Kind kind>
void AskElementAction(Options& o, const std::wstring& v) {
    if (o.elements.acts) BadArgument("one action at a time:", L"/" + Widen(ElementActionName(kind), CP_ACP));
    o.elements.listed = true;
    o.elements.acts = true;
    o.elements.action = {kind, v};
}

// The text is read here, so no shell expands it on its way: a secret that
// holds % or " reaches the control whole.
void AskSetTextFromEnvironment(Options& o, const std::wstring& name) {
    if (name.empty() || name.find(L'=') != std::wstring::npos) BadArgument("/settextenv needs a variable's name, not", name);
    const DWORD size = GetEnvironmentVariableW(name.c_str(), nullptr, 0);
    if (size == 0) BadArgument("/settextenv: no such environment variable:", name);
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(name.c_str(), &value[0], size);
    if (length >= size) BadArgument("/settextenv: the variable changed while it was read:", name);
    value.resize(length);
    AskControlAction<ControlAction::Kind::SetText>(o, value);
}

void SetRecord(Options& o, const std::wstring& v) {
    if (v.empty()) BadArgument("/record needs a file's name, not", v);
    // The extension chooses the shell the script is written for.
    std::wstring extension = v.substr(std::min(v.size(), v.find_last_of(L"./\\:")));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    if (extension != L".cmd" && extension != L".bat" && extension != L".ps1")
        BadArgument("/record writes a script named .cmd, .bat or .ps1, not", v);
    o.recordFile = v;
}

void SetStepTimeout(Options& o, const std::wstring& v) {
    ParseTimeoutValue(v);  // refused here if it is no number of seconds
    o.stepTimeout = v;
}

// Usage wins over whatever else is asked.
void AskVersion(Options& o, const std::wstring&) {
    if (o.action != Action::Usage) o.action = Action::Version;
}

void SetWatch(Options& o, const std::wstring&) {
    if (o.action == Action::List) o.action = Action::Watch;
}

void SetRules(Options& o, const std::wstring& v) {
    if (v.empty()) BadArgument("/rules needs a file's name, not", v);
    o.rulesFile = v;
}

constexpr Topic kRecord = Topic::Record;
constexpr Topic kElements = Topic::Elements;
constexpr Topic kOverview = Topic::Overview, kSelect = Topic::Select, kAct = Topic::Act, kControls = Topic::Controls,
                kKeys = Topic::Keys, kWatch = Topic::Watch, kRules = Topic::Rules, kFormats = Topic::Formats;

const SwitchDeclaration kSwitches[] = {
    {L"?", "[TOPIC]", kOverview, "the overview, or the help on TOPIC", AskUsage, false},
    {L"version", nullptr, kOverview, "qvlist's version", AskVersion, false},

    {L"empty", nullptr, kSelect, "include windows without a title",
     [](Options& o, const std::wstring&) { o.selection.includeUntitled = true; }, false},
    {L"csv", nullptr, kFormats, "one CSV record per window: handle, pid, class, title, after a header row",
     [](Options& o, const std::wstring&) { o.format.csv = true; }, false},
    {L"json", nullptr, kFormats,
     "a JSON array, one object per window with every field (UTF-8);\n"
     "with /watch, one object per line (JSON Lines) with time and event",
     [](Options& o, const std::wstring&) { o.format.json = true; }, false},
    {L"fields", "LIST", kFormats,
     "with /csv or /json: these fields in this order, separated by commas:\n"
     "handle pid exe path class title visible minimized maximized topmost\n"
     "enabled hung cloaked owner x y width height",
     SetFields, false},
    {L"utf8", nullptr, kFormats, "read titles and class names as Unicode and write UTF-8",
     [](Options& o, const std::wstring&) { o.format.utf8 = true; }, false},
    {L"out", "FILE", kFormats,
     "write to FILE instead of standard output: the list replaces FILE\n"
     "whole (or, on failure, leaves it as it was); the watch appends to it",
     SetOut, false},
    {L"watch", nullptr, kWatch,
     "a line for each window opened, closed, retitled, shown, hidden or\n"
     "brought to the foreground, as it happens, until Ctrl+C:\n"
     "time, event, handle, pid, image, title : class",
     SetWatch, false},
    {L"interval", "MS", kWatch, "how often the watch compares the desktop (default 100, at least 10)", SetInterval, true},
    {L"for", "SECONDS", kWatch, "stop watching after SECONDS", SetFor, true},

    {L"rules", "FILE", kRules, "watch with every rule of FILE until Ctrl+C or /for", SetRules, false},
    {L"background", nullptr, kRules,
     "run them in a copy of qvlist without a console window and return\n"
     "once it runs them (or with its exit code and line; 5: not started\n"
     "within 30 s); one copy for each FILE (another: 1); its lines only\n"
     "with /out",
     [](Options& o, const std::wstring&) { o.background = true; }, false},
    {L"stop", nullptr, kRules,
     "end the copy running FILE's rules and wait until it has (3: none\n"
     "runs; 5: it did not end within /timeout, 5 seconds without it)",
     [](Options& o, const std::wstring&) { o.stop = true; }, false},

    {L"record", "FILE", kRecord,
     "write what the user does in other programs, each left click and\n"
     "key, as a script that does it again: a batch file (.cmd, .bat) or\n"
     "a PowerShell script (.ps1), a qvlist command a step, each waiting\n"
     "for its window; until Ctrl+C, Pause (which no program gets) or /for",
     SetRecord, false},
    {L"steptimeout", "SECONDS", kRecord, "how long each step waits for its window (default 10)",
     SetStepTimeout, false},

    {L"title", "TEXT", kSelect, "the title holds TEXT (letter case ignored; no wildcards)", MatchTitle, false},
    {L"exact", nullptr, kSelect, "with /title: the whole title is TEXT",
     [](Options& o, const std::wstring&) { o.selection.exact = true; }, false},
    {L"untitled", nullptr, kSelect, "only windows without a title",
     [](Options& o, const std::wstring&) { o.selection.untitled = true; }, false},
    {L"class", "NAME", kSelect, "the class name is NAME (letter case ignored)", MatchClass, false},
    {L"exe", "NAME", kSelect, "the program's file name is NAME, \".exe\" optional", MatchExe, false},
    {L"titlehex", "HEX", kSelect, nullptr, MatchTitleHex, false},
    {L"classhex", "HEX", kSelect, nullptr, MatchClassHex, false},
    {L"exehex", "HEX", kSelect,
     "the same, the text given as the hex\n"
     "digits of its UTF-8 bytes (what no shell's quoting can change)",
     MatchExeHex, false},
    {L"pid", "N", kSelect, "the process id is N", MatchPid, false},
    {L"handle", "H", kSelect, "that window (0x and hex digits, or decimal), titled or not", MatchHandle, false},
    {L"visible", nullptr, kSelect, "visible and not cloaked",
     [](Options& o, const std::wstring&) { o.selection.visible = true; }, false},
    {L"apps", nullptr, kSelect, "the windows the taskbar and Alt+Tab show",
     [](Options& o, const std::wstring&) { o.selection.apps = true; }, false},
    {L"foreground", nullptr, kSelect, "the foreground window",
     [](Options& o, const std::wstring&) { o.selection.foreground = true; }, false},
    {L"point", "X,Y", kSelect, "the top-level window a click at that screen point would reach", MatchPoint, false},
    {L"pointer", nullptr, kSelect, "the same at the mouse pointer, now",
     [](Options& o, const std::wstring&) { PointWith(o, Pointing::Pointer, L"/pointer"); }, false},
    {L"pick", nullptr, kSelect,
     "the same at the next left click, which no window gets: waits for\n"
     "it, the window under the pointer outlined; Esc or a right click\n"
     "cancels (3), /timeout SECONDS ends it (5)",
     [](Options& o, const std::wstring&) { PointWith(o, Pointing::Click, L"/pick"); }, false},

    {L"activate", nullptr, kAct, "restore it if minimized and make it the foreground window",
     AskPlainAction<Kind::Activate>, false},
    {L"close", nullptr, kAct, "ask it to close, as its close button does (no process is killed)",
     AskPlainAction<Kind::Close>, false},
    {L"minimize", nullptr, kAct, nullptr, AskPlainAction<Kind::Minimize>, false},
    {L"maximize", nullptr, kAct, nullptr, AskPlainAction<Kind::Maximize>, false},
    {L"restore", nullptr, kAct, nullptr, AskPlainAction<Kind::Restore>, false},
    {L"show", nullptr, kAct, nullptr, AskPlainAction<Kind::Show>, false},
    {L"hide", nullptr, kAct, "", AskPlainAction<Kind::Hide>, false},
    {L"topmost", "on|off", kAct, "keep it above other windows, or no longer", SetTopmost, false},
    {L"move", "X,Y[,W,H]", kAct,
     "its visible frame's top-left corner (and size) in physical\n"
     "pixels, as /json gives them",
     SetMove, false},
    {L"keys", "KEYS", kKeys,
     "press keys: chords separated by spaces, each modifiers and one\n"
     "key joined by + (Ctrl+S Alt+F4 Shift+Tab Enter; Tab*3 thrice);\n"
     "the window is made the foreground window and they are typed,\n"
     "stopping (1) once another program's window is in front; with\n"
     "CONTROLS, posted to the control picked, in the background\n"
     "modifiers: Ctrl Alt Shift Win; keys: A-Z 0-9 F1-F24 Enter Tab\n"
     "Esc Space Backspace Delete Insert Home End PageUp PageDown Up\n"
     "Down Left Right Apps Plus Minus Comma Period Semicolon Slash\n"
     "Backquote LeftBracket Backslash RightBracket Quote",
     SetKeys, false},
    {L"all", nullptr, kAct, "act on every window picked; without it, several do nothing (4)",
     [](Options& o, const std::wstring&) { o.request.all = true; }, false},
    {L"once", nullptr, kAct,
     "a watch's control (or element) action once in each window's life,\n"
     "its control found within /timeout of the window matching; without\n"
     "it, again each time one comes to match after none did",
     [](Options& o, const std::wstring&) { o.request.once = true; }, true},
    {L"wait", nullptr, kAct, "first wait until a window matches; alone, write the ones found",
     [](Options& o, const std::wstring&) { o.request.wait = true; }, false},
    {L"waitclose", nullptr, kAct, "wait until no window matches; writes nothing",
     [](Options& o, const std::wstring&) { o.request.waitClose = true; }, false},
    {L"timeout", "SECONDS", kAct,
     "how long the whole run may take: /pick and the wait (no\n"
     "limit without it), the action or the reading of controls (5\n"
     "without it); at most 4294967 (49 days)",
     SetTimeout, false},

    {L"controls", nullptr, kControls,
     "every control of each window picked; with /point, /pointer or\n"
     "/pick, the deepest control at that point",
     AboutControls, false},
    {L"control", "NAME", kControls,
     "its ClassNN is NAME: the class and its number among the window's\n"
     "controls of that class (Edit1, Button2; letter case ignored)",
     MatchControlName, false},
    {L"controlid", "N", kControls, "its control ID is N (decimal, a minus sign allowed, or 0x and hex\n"
     "digits)", MatchControlId, false},
    {L"controltext", "TEXT", kControls, "its text holds TEXT (letter case ignored; no wildcards)", MatchControlText,
     false},
    {L"controltexthex", "HEX", kControls, "the same, the text given as the hex digits of its UTF-8 bytes",
     MatchControlTextHex, false},
    {L"controlexact", "TEXT", kControls, "its whole text is TEXT, a mnemonic's & left out (&No is No)",
     MatchControlExact, false},

    {L"click", nullptr, kControls, "a left click at its centre, or a button's own click, posted (not on\n"
     "a disabled control)",
     AskControlAction<ControlAction::Kind::Click>, false},
    {L"settext", "TEXT", kControls, "set its text (\"\" empties it); done once it reads TEXT",
     AskControlAction<ControlAction::Kind::SetText>, false},
    {L"send", "TEXT", kControls, "type TEXT into it, a character at a time, posted (CR LF as one\n"
     "Enter; a full queue waited on within /timeout); done once the\n"
     "program has handled it",
     AskControlAction<ControlAction::Kind::Send>, false},
    {L"settexthex", "HEX", kControls, nullptr, AskControlActionHex<ControlAction::Kind::SetText>, false},
    {L"sendhex", "HEX", kControls,
     "the same, the text given as the hex\n"
     "digits of its UTF-8 bytes (a text with \" or %NAME%)",
     AskControlActionHex<ControlAction::Kind::Send>, false},
    {L"settextenv", "NAME", kControls,
     "set its text to the environment variable NAME's value, which no\n"
     "shell sees: how a recorded script gives a password",
     AskSetTextFromEnvironment, false},

    {L"elements", nullptr, kElements,
     "every accessible element of each window picked (or of each control\n"
     "picked), indented a level below its client object: name : role",
     AboutElements, false},
    {L"depth", "N", kElements, "stop N levels below the client object", SetDepth, false},
    {L"role", "NAME", kElements,
     "its role is NAME (pushbutton checkbutton text listitem menuitem\n"
     "link...; letter case ignored) or that number",
     MatchRole, false},
    {L"name", "TEXT", kElements, "its name holds TEXT (letter case ignored; no wildcards)", MatchName, false},
    {L"namehex", "HEX", kElements, "the same, the text as the hex digits of its UTF-8 bytes", MatchNameHex, false},
    {L"elementpath", "PATH", kElements,
     "the element at PATH: 0 the client object, else the 1-based steps\n"
     "down from it joined by dots (2.3.1); with /point, /pointer or\n"
     "/pick, elements mean the deepest element at that point",
     MatchElementPath, false},
    {L"invoke", nullptr, kElements, "do its default action (not on an unavailable element)",
     AskElementAction<ElementAction::Kind::Invoke>, false},
    {L"focus", nullptr, kElements, "give it the keyboard focus; done once it reads focused",
     AskElementAction<ElementAction::Kind::Focus>, false},
    {L"select", nullptr, kElements, "select it (a list item, a tab); done once it reads selected",
     AskElementAction<ElementAction::Kind::Select>, false},
    {L"setvalue", "TEXT", kElements, "set its value; done once it reads TEXT; with an element\n"
     "condition, /click clicks the element's centre",
     AskElementAction<ElementAction::Kind::SetValue>, false},
};

// Letters inserted, deleted, replaced or two side by side swapped.
std::size_t EditDistance(const std::wstring& a, const std::wstring& b) {
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

}  // namespace

const SwitchDeclaration* SwitchesBegin() { return std::begin(kSwitches); }
const SwitchDeclaration* SwitchesEnd() { return std::end(kSwitches); }

const SwitchDeclaration* FindSwitch(const std::wstring& arg) {
    std::wstring name = arg.substr(1);
    std::transform(name.begin(), name.end(), name.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    // The spellings of help other programs take.
    if (name == L"help" || name == L"h" || name == L"-help") name = L"?";
    const auto known = std::find_if(std::begin(kSwitches), std::end(kSwitches),
                                    [&](const SwitchDeclaration& s) { return name == s.name; });
    return known == std::end(kSwitches) ? nullptr : known;
}

const SwitchDeclaration* NearestSwitch(const std::wstring& arg, std::size_t most, bool valued) {
    std::wstring name = arg.substr(arg.size() > 1 && arg[0] == L'-' && arg[1] == L'-' ? 2 : 1);
    std::transform(name.begin(), name.end(), name.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    const SwitchDeclaration* nearest = nullptr;
    std::size_t least = most + 1;
    for (const SwitchDeclaration& s : kSwitches) {
        if (valued && !s.value) continue;
        const std::size_t d = EditDistance(name, s.name);
        if (d < least) {
            least = d;
            nearest = &s;
        }
    }
    return nearest;
}

std::wstring SwitchName(const SwitchDeclaration& declared) { return L"/" + std::wstring(declared.name); }

}  // namespace qvlist

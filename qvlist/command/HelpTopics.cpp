#include "command/HelpTopics.h"

#include <algorithm>
#include <cwctype>

namespace qvlist {

namespace {

const TopicDeclaration kTopics[] = {
    {Topic::Overview, nullptr, "", "qvlist /version | /? [TOPIC]",
     "qvlist lists the desktop's top-level windows as \"title : class\" for scripts, sorted\n"
     "as QuorVane sorts them; it picks windows and the controls inside them, acts on\n"
     "them, presses keys, and answers windows as they appear.\n"
     "\n"
     "  qvlist [SELECTION] [FORMAT]                 the windows (those picked)\n"
     "  qvlist SELECTION [/wait] ACTION [/all]      act on the window picked\n"
     "  qvlist SELECTION /wait | /waitclose         wait until one matches, or none\n"
     "  qvlist SELECTION CONTROLS [CONTROL ACTION]  the controls inside, or act on one\n"
     "  qvlist SELECTION ELEMENTS [ELEMENT ACTION]  the accessibility tree inside\n"
     "  qvlist SELECTION [CONTROLS] /keys KEYS      press keys in it\n"
     "  qvlist /pick [ACTION]                       the window the next click is on\n"
     "  qvlist /watch [SELECTION [ACTION]]          a line per change, or act on each\n"
     "  qvlist /rules FILE [/background | /stop]    a watch with every rule of FILE\n"
     "  qvlist /record FILE.cmd | FILE.ps1          a script of what you do once\n",
     ""},
    {Topic::Select, "select", "SELECTION: which windows, /pick and the window pointed at",
     "qvlist [SELECTION] [FORMAT]\n"
     "qvlist /pick [/timeout SECONDS] [other SELECTION] [ACTION] [FORMAT]",
     "SELECTION: only the windows for which every condition given holds. A program's\n"
     "hidden input-method windows (class IME or MSCTFIME UI) only when /class or\n"
     "/handle names them; without a selection, the list shows them as any other.\n",
     ""},
    {Topic::Act, "act", "ACTION: close, move, activate... a window; wait for one",
     "qvlist SELECTION [/wait] [ACTION [/all]] [/timeout SECONDS] [FORMAT]\n"
     "qvlist SELECTION /waitclose [/timeout SECONDS]",
     "ACTION, one per run, on the window the selection picks; the windows it was done\n"
     "on are written as the list writes them. /keys is one too: qvlist /? keys.\n",
     ""},
    {Topic::Controls, "controls", "CONTROLS and CONTROL ACTION: the controls inside a window",
     "qvlist SELECTION /controls [CONTROLS] [/wait] [CONTROL ACTION [/all]]\n"
     "       [/timeout SECONDS] [FORMAT]",
     "CONTROLS: inside the windows the selection picks, every control (all descendants,\n"
     "in the platform's order, one window after another) as \"text : ClassNN\"; every\n"
     "condition given must hold, and each one alone implies /controls.\n"
     "CONTROL ACTION, one per run, on the control picked (several: /all, else 4);\n"
     "the controls it was done on are written as the list writes them.\n",
     // /fields is the format's switch; here, the names it takes for controls.
     "  /fields LIST  with /csv or /json: window handle parent classnn class id text hung\n"
     "              unasked visible enabled focused x y width height clientx clienty\n"
     "              (/csv without it: window, handle, classnn, id, text)\n"
     "  /keys KEYS    posted to the control, its window not in front (qvlist /? keys)\n"
     "  A text is asked of its control; a program's thread has 1 second to answer, the\n"
     "  run /timeout (5 without it): a hung thread's controls read empty, hung true;\n"
     "  those not asked before the run's time ran out read empty, unasked true.\n"},
    {Topic::Elements, "elements", "ELEMENTS: inside programs that draw their own controls",
     "qvlist SELECTION [CONTROLS] /elements [ELEMENTS] [/wait] [ELEMENT ACTION [/all]]\n"
     "       [/depth N] [/timeout SECONDS] [FORMAT]",
     "ELEMENTS: inside the windows (or controls) picked, the accessibility tree of\n"
     "programs that draw their own controls; every condition given must hold, each\n"
     "one alone implies /elements, and one ACTION of these acts on the element picked\n"
     "(several: /all, else 4; /send, /settext and /keys do not go with elements).\n"
     "In /watch and a rules file, an element rule acts as a control rule does.\n",
     "  /fields LIST  with /csv or /json: window path depth role name value description\n"
     "              states enabled focused checked selected expanded offscreen\n"
     "              defaultaction shortcut x y width height handle hung unasked selector\n"
     "  Every call into the program is made within /timeout (5 without it): one that\n"
     "  stopped answering ends the run (5), what was read written, the rest hung.\n"},
    {Topic::Keys, "keys", "/keys: chords pressed in a window or posted to a control",
     "qvlist SELECTION [CONTROLS] /keys KEYS [/wait] [/all] [/timeout SECONDS]",
     "Keys by their names; a text is typed into a control with /send TEXT\n"
     "(qvlist /? controls).\n",
     ""},
    {Topic::Watch, "watch", "/watch: a line per change, or an action on each window to come",
     "qvlist /watch [SELECTION] [FORMAT] [/interval MS] [/for SECONDS]\n"
     "qvlist /watch SELECTION ACTION | [CONTROLS] CONTROL ACTION [/all]\n"
     "       | ELEMENTS ELEMENT ACTION [/all]\n"
     "       [/timeout SECONDS] [FORMAT] [/interval MS] [/for SECONDS]",
     "With an action, a window's action once on every window that matches or comes to\n"
     "match; a control's (or an element's) action each time one comes to match and\n"
     "can take it in such a window (/once: once in the window's life); a line each:\n"
     "time, action, done | failed | nocontrol, handle, pid, image, title : class\n"
     "(-- why). /timeout (5) is each action's limit.\n",
     ""},
    {Topic::Rules, "rules", "/rules FILE: a watch that acts by every rule of a file",
     "qvlist /rules FILE [/background] [/csv | /json] [/utf8] [/out FILE] [/interval MS]\n"
     "       [/for SECONDS]\n"
     "qvlist /rules FILE /stop [/timeout SECONDS]",
     "FILE is UTF-8, a rule a line: a SELECTION and an ACTION, CONTROLS and a\n"
     "CONTROL ACTION, or ELEMENTS and an ELEMENT ACTION, with /all, /once and\n"
     "/timeout if wanted, written and quoted as on the command line, without /watch;\n"
     "empty lines and lines starting with # are skipped.\n"
     "Every line is checked first: a bad one is exit 2, naming it, and nothing is done.\n"
     "Each rule acts on its windows as the watch that acts does; its lines carry\n"
     "the rule's line number after the time.\n",
     ""},
    {Topic::Record, "record", "/record FILE: a script of qvlist steps from what you do once",
     "qvlist /record FILE [/for SECONDS] [/steptimeout SECONDS]",
     "Every left click and key in another program becomes a step of FILE, a batch file\n"
     "(.cmd, .bat) or a PowerShell script (.ps1): a qvlist command by selector, each\n"
     "waiting for its window and stopping the script where it fails. A click on what a\n"
     "program draws itself is a step by its element: /role and /name, then /invoke or\n"
     "/click. Keys typed into a password box are never written: the step reads\n"
     "QV_SECRET_N from the environment.\n",
     ""},
    {Topic::Formats, "formats", "FORMAT: lines, CSV or JSON, their fields, UTF-8, a file",
     "qvlist [SELECTION] [/csv | /json] [/fields LIST] [/utf8] [/out FILE]",
     "FORMAT: how the windows (or controls) are written; without one, a line each,\n"
     "\"title : class\". No match writes the format's empty result and exits 3.\n",
     ""},
    {Topic::Exit, "exit", "what each exit code means", "",
     "Exit codes: 0 done (a watch stopped by Ctrl+C too), 1 the list could not be made\n"
     "or written, or the platform refused or failed an action, or a rules file cannot\n"
     "be read or another copy runs its rules, 2 bad switch or a bad rules file, 3 a\n"
     "selection matched no window or no control (or /pick was cancelled, or /stop found\n"
     "no copy running), 4 an action matched several windows or controls without /all,\n"
     "5 a wait, an action, /pick, the reading of controls or /stop timed out. Every\n"
     "exit but 0 and 3 says why in a line on standard error; 3 writes the format's\n"
     "empty result, nothing, the CSV header or [].\n",
     ""},
};

}  // namespace

const TopicDeclaration* TopicsBegin() { return std::begin(kTopics); }
const TopicDeclaration* TopicsEnd() { return std::end(kTopics); }

const TopicDeclaration& TopicOf(Topic topic) {
    return *std::find_if(std::begin(kTopics), std::end(kTopics), [&](const TopicDeclaration& t) { return t.topic == topic; });
}

const TopicDeclaration* FindTopic(const std::wstring& name) {
    std::wstring lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    for (const TopicDeclaration& t : kTopics)
        if (t.name && lower == std::wstring(t.name, t.name + std::char_traits<char>::length(t.name))) return &t;
    return nullptr;
}

std::string TopicNames() {
    std::string names;
    for (const TopicDeclaration& t : kTopics) {
        if (!t.name) continue;
        if (!names.empty()) names += ", ";
        names += t.name;
    }
    return names;
}

}  // namespace qvlist

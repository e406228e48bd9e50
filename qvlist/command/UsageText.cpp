#include "command/UsageText.h"

#include <string>

#include "command/Switches.h"

namespace qvlist {

namespace {

const char kForms[] =
    "Lists the desktop's top-level windows as \"title : class\", sorted as QuorVane sorts them,\n"
    "or acts on the ones a selection picks, or lists or drives the controls inside them.\n"
    "\n"
    "qvlist [/empty] [/csv | /json] [/fields LIST] [/utf8] [/out FILE] [SELECTION]\n"
    "qvlist SELECTION [/wait] [ACTION [/all]] [/timeout SECONDS] [/empty]\n"
    "       [/csv | /json] [/fields LIST] [/utf8] [/out FILE]\n"
    "qvlist SELECTION /waitclose [/timeout SECONDS] [/empty]\n"
    "qvlist SELECTION /controls [CONTROLS] [/wait] [CONTROL ACTION [/all]]\n"
    "       [/timeout SECONDS] [/empty] [/csv | /json] [/fields LIST] [/utf8] [/out FILE]\n"
    "qvlist /pick [/timeout SECONDS] [other SELECTION] [ACTION] [/csv | /json] [/fields LIST]\n"
    "       [/utf8] [/out FILE]\n"
    "qvlist /watch [/empty] [/csv | /json] [/fields LIST] [/utf8] [/out FILE] [SELECTION]\n"
    "       [/interval MS] [/for SECONDS]\n"
    "qvlist /watch SELECTION ACTION | [CONTROLS] CONTROL ACTION [/all]\n"
    "       [/timeout SECONDS] [/empty] [/csv | /json] [/utf8] [/out FILE]\n"
    "       [/interval MS] [/for SECONDS]\n"
    "       the action once on every window that matches or comes to match, a line each:\n"
    "       time, action, done | failed | nocontrol, handle, pid, image, title : class\n"
    "       (-- why); a control is looked for until /timeout (5) after its window matched\n"
    "qvlist /rules FILE [/background] [/csv | /json] [/utf8] [/out FILE] [/interval MS]\n"
    "       [/for SECONDS]\n"
    "qvlist /rules FILE /stop [/timeout SECONDS]\n"
    "qvlist /record FILE [/for SECONDS] [/steptimeout SECONDS]\n"
    "qvlist /version | /?\n";

// A part of the usage: what comes before its switches and after them, and
// the column their texts start at.
struct Part {
    Job job;
    const char* before;
    std::size_t column;
    const char* after;
};

const Part kParts[] = {
    {Job::List, "\n", 14, ""},
    {Job::Rules,
     "\nRULES: FILE is UTF-8, a rule a line: a SELECTION and an ACTION, or CONTROLS and a\n"
     "CONTROL ACTION, with /all and /timeout if wanted, written and quoted as on this\n"
     "command line, without /watch; empty lines and lines starting with # are skipped.\n"
     "Every line is checked first: a bad one is exit 2, naming it, and nothing is done.\n"
     "Each rule acts once on each window, as the watch that acts does; its lines carry\n"
     "the rule's line number after the time.\n",
     16, ""},
    {Job::Record,
     "\nRECORD: a step for each left click on a program's window or control and each\n"
     "run of keys typed into one, by selectors (never coordinates) that pick it alone\n"
     "then; keys typed into a password box are never written: the step takes them\n"
     "from an environment variable QV_SECRET_N, which standard error names. Exit 0\n"
     "written, 1 the file cannot be written, 2 a bad switch or FILE's extension.\n",
     16, ""},
    {Job::Selection, "\nSELECTION: only the windows for which every condition given holds.\n", 16, ""},
    {Job::Action,
     "\nACTION, one per run, on the window the selection picks; the windows it was done\n"
     "on are written as the list writes them.\n",
     16, ""},
    {Job::Controls,
     "\nCONTROLS: inside the windows the selection picks, every control (all descendants,\n"
     "in the platform's order, one window after another) as \"text : ClassNN\"; every\n"
     "condition given must hold, and each one alone implies /controls.\n",
     16,
     // /fields is the list's switch; here, the names it takes for controls.
     "  /fields LIST  with /csv or /json: window handle parent classnn class id text hung\n"
     "              unasked visible enabled focused x y width height clientx clienty\n"
     "              (/csv without it: window, handle, classnn, id, text)\n"
     "  A text is asked of its control; a program's thread has 1 second to answer, the\n"
     "  run /timeout (5 without it): a hung thread's controls read empty, hung true;\n"
     "  those not asked before the run's time ran out read empty, unasked true.\n"},
    {Job::ControlAction,
     "CONTROL ACTION, one per run, on the control picked (several: /all, else 4);\n"
     "the controls it was done on are written as the list writes them.\n",
     16, "  /keys KEYS    (under ACTION) posted to the control, its window not in front\n"},
};

const char kExitCodes[] =
    "\n"
    "Exit codes: 0 done (a watch stopped by Ctrl+C too), 1 the list could not be made\n"
    "or written, or the platform refused or failed an action, or a rules file cannot\n"
    "be read or another copy runs its rules, 2 bad switch or a bad rules file, 3 a\n"
    "selection matched no window or no control (or /pick was cancelled, or /stop found\n"
    "no copy running), 4 an action matched several windows or controls without /all,\n"
    "5 a wait, an action, /pick, the reading of controls or /stop timed out.\n";

// The switches of one part: a line each (several on one, where the table
// says so), their texts from the column on.
void AddSwitches(std::string& text, const Part& part) {
    std::string names;
    for (const SwitchDeclaration* s = SwitchesBegin(); s != SwitchesEnd(); ++s) {
        if (s->job != part.job) continue;
        names += "  /" + std::string(s->name, s->name + std::char_traits<wchar_t>::length(s->name));
        if (s->value) names += std::string(" ") + s->value;
        if (!s->usage) continue;
        std::string line = names;
        names.clear();
        const std::string usage = s->usage;
        if (usage.empty()) {
            text += line + "\n";
            continue;
        }
        line.append(line.size() + 2 <= part.column ? part.column - line.size() : 2, ' ');
        std::size_t start = 0;
        for (std::size_t end; (end = usage.find('\n', start)) != std::string::npos; start = end + 1) {
            text += line + usage.substr(start, end - start) + "\n";
            line.assign(part.column, ' ');
        }
        text += line + usage.substr(start) + "\n";
    }
}

std::string CrLf(const std::string& text) {
    std::string lines;
    for (const char c : text) {
        if (c == '\n') lines += '\r';
        lines += c;
    }
    return lines;
}

std::string MakeUsage() {
    std::string text = kForms;
    for (const Part& part : kParts) {
        text += part.before;
        AddSwitches(text, part);
        text += part.after;
    }
    text += kExitCodes;
    return CrLf(text);
}

}  // namespace

const char* UsageText() {
    static const std::string usage = MakeUsage();
    return usage.c_str();
}

}  // namespace qvlist

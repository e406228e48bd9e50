#include "command/UsageText.h"

#include "command/Switches.h"

namespace qvlist {

namespace {

// Where the switches' texts start.
constexpr std::size_t kColumn = 16;

const char kExitSummary[] =
    "Exit codes: 0 done, 1 failed, 2 a bad command line, 3 nothing matched (or /pick\n"
    "cancelled), 4 several matched without /all, 5 out of time: qvlist /? exit\n";

std::string Narrowed(const wchar_t* name) { return std::string(name, name + std::char_traits<wchar_t>::length(name)); }

// The switches from `first` to `last`: a line each (several on one, where
// the table says so), their texts from the column on.
void AddSwitches(std::string& text, const SwitchDeclaration* first, const SwitchDeclaration* last, Topic topic) {
    std::string names;
    for (const SwitchDeclaration* s = first; s != last; ++s) {
        if (s->topic != topic) continue;
        names += "  /" + Narrowed(s->name);
        if (s->value) names += std::string(" ") + s->value;
        if (!s->usage) continue;
        std::string line = names;
        names.clear();
        const std::string usage = s->usage;
        if (usage.empty()) {
            text += line + "\n";
            continue;
        }
        line.append(line.size() + 2 <= kColumn ? kColumn - line.size() : 2, ' ');
        std::size_t start = 0;
        for (std::size_t end; (end = usage.find('\n', start)) != std::string::npos; start = end + 1) {
            text += line + usage.substr(start, end - start) + "\n";
            line.assign(kColumn, ' ');
        }
        text += line + usage.substr(start) + "\n";
    }
}

std::string Forms(const TopicDeclaration& topic) {
    const std::string forms = topic.forms;
    return forms.empty() ? "" : forms + "\n";
}

std::string CrLf(const std::string& text) {
    std::string lines;
    for (const char c : text) {
        if (c == '\n') lines += '\r';
        lines += c;
    }
    return lines;
}

std::string Overview() {
    std::string text = TopicOf(Topic::Overview).before;
    text += "\nHelp on one topic: qvlist /? TOPIC\n";
    for (const TopicDeclaration* t = TopicsBegin(); t != TopicsEnd(); ++t) {
        if (!t->name) continue;
        std::string line = std::string("  ") + t->name;
        line.append(line.size() < 12 ? 12 - line.size() : 1, ' ');
        text += line + t->summary + "\n";
    }
    return text + "\n" + kExitSummary;
}

}  // namespace

std::string HelpText(Topic topic) {
    if (topic == Topic::Overview) return CrLf(Overview());
    const TopicDeclaration& t = TopicOf(topic);
    std::string text = Forms(t);
    if (!text.empty()) text += "\n";
    text += t.before;
    AddSwitches(text, SwitchesBegin(), SwitchesEnd(), topic);
    return CrLf(text + t.after);
}

std::string RefusalText(const std::wstring& about) {
    const SwitchDeclaration* s = about.size() >= 2 ? FindSwitch(about) : nullptr;
    if (!s) return CrLf("qvlist /? gives the overview and its topics.\n");
    // The switch's line: from the first of the names that share it.
    const SwitchDeclaration* first = s;
    while (first != SwitchesBegin() && !(first - 1)->usage && (first - 1)->topic == s->topic) --first;
    const SwitchDeclaration* last = s;
    while (last + 1 != SwitchesEnd() && !last->usage) ++last;
    const TopicDeclaration& topic = TopicOf(s->topic);
    std::string text = "\n" + Forms(topic);
    AddSwitches(text, first, last + 1, s->topic);
    if (topic.name) {
        text += std::string("The rest of it: qvlist /? ") + topic.name + "; every topic: qvlist /?\n";
    } else {
        text += "The topics: " + TopicNames() + "; the overview: qvlist /?\n";
    }
    return CrLf(text);
}

}  // namespace qvlist

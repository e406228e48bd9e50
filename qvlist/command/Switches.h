// Every switch of qvlist, declared once: its name, its value, its lines of
// the help and the topic it belongs to, and what it sets. The
// parser, the usage text and a file of rules all read this one table, so
// what is parsed and what the usage says cannot drift apart.
#pragma once

#include <string>

#include "command/HelpTopics.h"
#include "command/Options.h"

namespace qvlist {

struct SwitchDeclaration {
    const wchar_t* name;  // after its / or -, lower case
    // Its value's name in the usage ("TEXT"; "on|off": those words alone;
    // "[TOPIC]": one may follow); nullptr: it takes none.
    const char* value;
    Topic topic;  // the help it is in: qvlist /? TOPIC
    // Its usage text, lines separated by \n; "": its name alone; nullptr:
    // named on one line with the switches after it, which tell what it does.
    const char* usage;
    void (*apply)(Options&, const std::wstring& value);
    bool watchOnly;  // refused without /watch
};

// The table, in the help's order within each topic.
const SwitchDeclaration* SwitchesBegin();
const SwitchDeclaration* SwitchesEnd();

// The switch an argument names (after its / or -, any letter case), or
// nullptr. /help, -h and --help are /?.
const SwitchDeclaration* FindSwitch(const std::wstring& arg);

// The known switch whose name is nearest the argument's, at most `most`
// letters away (/minimise: /minimize), the first of the nearest; with
// valued, only those that take a value; or nullptr.
const SwitchDeclaration* NearestSwitch(const std::wstring& arg, std::size_t most, bool valued = false);

// The switch's name as a command line writes it: "/csv".
std::wstring SwitchName(const SwitchDeclaration& declared);

}  // namespace qvlist

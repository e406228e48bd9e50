// Every switch of qvlist, declared once: its name, its value, its lines of
// the usage and the part of it it belongs to, and what it sets. The
// parser, the usage text and a file of rules all read this one table, so
// what is parsed and what the usage says cannot drift apart.
#pragma once

#include <string>

#include "command/Options.h"

namespace qvlist {

// The parts of the usage, in its order: what a switch is about. Program's
// switches (/?, /version) stand in the usage's first lines alone.
enum class Job { Program, List, Rules, Record, Selection, Action, Controls, ControlAction };

struct SwitchDeclaration {
    const wchar_t* name;  // after its / or -, lower case
    const char* value;    // its value's name in the usage ("TEXT"); nullptr: it takes none
    Job job;
    // Its usage text, lines separated by \n; "": its name alone; nullptr:
    // named on one line with the switches after it, which tell what it does.
    const char* usage;
    void (*apply)(Options&, const std::wstring& value);
    bool watchOnly;  // refused without /watch
};

// The table, in the usage's order.
const SwitchDeclaration* SwitchesBegin();
const SwitchDeclaration* SwitchesEnd();

// The switch an argument names (after its / or -, any letter case), or
// nullptr.
const SwitchDeclaration* FindSwitch(const std::wstring& arg);

// The switch's name as a command line writes it: "/csv".
std::wstring SwitchName(const SwitchDeclaration& declared);

}  // namespace qvlist

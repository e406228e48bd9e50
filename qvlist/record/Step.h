// A step of a recorded script: what the user did once, as the qvlist
// command that does it again, before it is written for a shell.
#pragma once

#include <string>
#include <vector>

namespace qvlist {

// One switch of a step and its value, and how the value may be written.
struct StepArgument {
    enum class Form {
        Flag,      // the switch alone
        Word,      // a value of ours (a number, a ClassNN checked plain): as it is
        Quoted,    // a value of ours that holds blanks: between quotes
        Text,      // another program's text: quoted, or the switch's hex form
    };
    std::wstring name;  // without the slash
    Form form = Form::Flag;
    std::wstring value;
};

using StepArguments = std::vector<StepArgument>;

struct Step {
    // What the user did, for the comment above the step: another program's
    // texts in it too, which the writer makes harmless.
    std::wstring said;
    StepArguments window;  // the window's selection
    // What inside it: a control's selection (later an element's); none
    // for an action on the window itself.
    StepArguments target;
    StepArguments action;  // the action and its value
    // Seconds the action needs beyond the step's wait for its window:
    // typing a long text posts a character at a time.
    unsigned actionSeconds = 0;
    // The environment variable the replay takes a password from, or empty;
    // named in the comment.
    std::wstring secret;
};

}  // namespace qvlist

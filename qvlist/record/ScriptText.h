// A recorded script's text for cmd or PowerShell: a comment saying what
// the user did, the step's qvlist command, and the stop on its failure,
// for each step. Printable ASCII alone, so no code page changes it; no
// text of another program's can end a comment or a value early.
#pragma once

#include <string>
#include <vector>

#include "record/Step.h"

namespace qvlist {

enum class Shell { Cmd, PowerShell };

// By the file's extension: .ps1 PowerShell, otherwise cmd (.cmd, .bat).
Shell ShellOf(const std::wstring& path);

// timeout: the steps' wait as written ("10"); a step that types has its
// action's seconds added.
std::string ScriptText(const std::vector<Step>& steps, Shell shell, const std::wstring& timeout);

// What the user did, as a comment line's text: another program's texts
// with anything either shell acts on in a comment (%, !, ^ in cmd; a line
// break in both) or outside printable ASCII as '?'.
std::string CommentText(const std::wstring& said);

}  // namespace qvlist

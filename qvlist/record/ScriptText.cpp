#include "record/ScriptText.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <cstdio>

#include "TextCodes.h"
#include "WindowSelectors.h"

namespace qvlist {

namespace {

// A comment is cut here: it says what was done, the step holds it whole.
constexpr std::size_t kMostComment = 160;

std::string Argument(const StepArgument& argument) {
    const std::string name = " /" + Narrow(argument.name, CP_ACP);
    switch (argument.form) {
    case StepArgument::Form::Flag: return name;
    case StepArgument::Form::Word: return name + " " + Narrow(argument.value, CP_ACP);
    case StepArgument::Form::Quoted: return name + " \"" + Narrow(argument.value, CP_ACP) + "\"";
    case StepArgument::Form::Text: break;
    }
    const WideString value(argument.value.begin(), argument.value.end());
    const WideString text = QvlistArgument(argument.name.c_str(), value, ArgumentQuoting::AsciiOnly);
    return Narrow(text, CP_ACP);
}

std::string Arguments(const StepArguments& arguments) {
    std::string text;
    for (const StepArgument& argument : arguments) text += Argument(argument);
    return text;
}

// The wait's seconds as given, and the action's on top.
std::string StepTimeout(const std::wstring& timeout, unsigned actionSeconds) {
    if (actionSeconds == 0) return Narrow(timeout, CP_ACP);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", std::wcstod(timeout.c_str(), nullptr) + actionSeconds);
    return seconds;
}

}  // namespace

Shell ShellOf(const std::wstring& path) {
    std::wstring end = path.size() >= 4 ? path.substr(path.size() - 4) : path;
    std::transform(end.begin(), end.end(), end.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    return end == L".ps1" ? Shell::PowerShell : Shell::Cmd;
}

std::string CommentText(const std::wstring& said) {
    std::string text;
    for (const wchar_t c : said) {
        if (text.size() >= kMostComment) {
            text += "...";
            break;
        }
        if (c < 0x20 || c > 0x7E || c == L'%' || c == L'!' || c == L'^') text += '?';
        else text += static_cast<char>(c);
    }
    return text;
}

std::string ScriptText(const std::vector<Step>& steps, Shell shell, const std::wstring& timeout) {
    const bool cmd = shell == Shell::Cmd;
    const std::string comment = cmd ? "rem " : "# ";
    const std::string stop = cmd ? "if errorlevel 1 exit /b %errorlevel%" : "if ($LASTEXITCODE) { exit $LASTEXITCODE }";
    std::string text = cmd ? "@echo off\r\n" : "";
    text += comment + "Written by qvlist /record: each step waits up to " + Narrow(timeout, CP_ACP) +
            " seconds for its window,\r\n" + comment +
            "and the first step that does not hold ends the script with its exit code.\r\n";
    for (const Step& step : steps) {
        std::string said = CommentText(step.said);
        if (!step.secret.empty())
            said += ", set from the environment variable " + Narrow(step.secret, CP_ACP) + " (" +
                    (cmd ? "set " + Narrow(step.secret, CP_ACP) + "=..." : "$env:" + Narrow(step.secret, CP_ACP)) + ")";
        text += "\r\n" + comment + said + "\r\n";
        text += "qvlist" + Arguments(step.window) + " /wait /timeout " + StepTimeout(timeout, step.actionSeconds) +
                Arguments(step.target) +
                Arguments(step.action) + "\r\n";
        text += stop + "\r\n";
    }
    return text;
}

}  // namespace qvlist

#include "WindowSelectors.h"

#include "TextCodes.h"

namespace {

// The code page holds every character of the text: qvlist, reading titles
// and classes in it, finds the window by this text without /utf8.
bool FitsCodePage(const WideString& text) { return Widen<WideString>(Narrow(text, CP_ACP), CP_ACP) == text; }

}  // namespace

WideString AutoHotkeySelector(const WindowSelector& window) {
    WideString text = window.title;
    const auto part = [&text](const wchar_t* keyword, const WideString& value) {
        if (value.empty()) return;
        if (!text.empty()) text += L' ';
        text.append(keyword).append(value);
    };
    part(L"ahk_class ", window.className);
    part(L"ahk_exe ", window.exe);
    return text;
}

WideString QvlistCommand(const WindowSelector& window) {
    WideString command = L"qvlist";
    // qvlist takes no empty /title: an untitled window by its class and program.
    if (window.title.empty()) command += L" /empty";
    else command.append(L" /title ").append(QuotedArgument(window.title, true)).append(L" /exact");
    command.append(L" /class ").append(QuotedArgument(window.className));
    if (!window.qvlistExe.empty()) command.append(L" /exe ").append(QuotedArgument(window.qvlistExe));
    if (!FitsCodePage(window.title) || !FitsCodePage(window.className) || !FitsCodePage(window.qvlistExe))
        command += L" /utf8";
    return command;
}

WideString QuotedArgument(const WideString& text, bool always) {
    // Blanks and quotes split or end an argument; cmd.exe acts on the
    // others outside quotes.
    if (!always && !text.empty() && text.find_first_of(L" \t\n\v\r\"&|<>^()") == WideString::npos) return text;
    WideString quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : text) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are literal unless a quote follows them.
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        quoted += c;
        backslashes = 0;
    }
    quoted.append(2 * backslashes, L'\\');  // before the closing quote
    quoted += L'"';
    return quoted;
}

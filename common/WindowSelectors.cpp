#include "WindowSelectors.h"

#include "TextCodes.h"

namespace {

// The code page holds every character of the text: qvlist, reading titles
// and classes in it, finds the window by this text without /utf8.
bool FitsCodePage(const WideString& text) { return Widen<WideString>(Narrow(text, CP_ACP), CP_ACP) == text; }

// Between double quotes every character is literal to cmd and to both
// PowerShells, and CommandLineToArgvW gives the text back unchanged. Not:
// a quote (PowerShell's typographic ones too), what cmd expands (%NAME%,
// !NAME! with delayed expansion) or PowerShell ($, the backtick), a control
// character or a line or paragraph separator (a pasted line break runs the
// line), nor a last backslash, which
// escapes the closing quote once PowerShell quotes the argument again.
bool Quotable(const WideString& text) {
    if (!text.empty() && text.back() == L'\\') return false;
    for (const wchar_t c : text) {
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || (c >= 0x2018 && c <= 0x201F))
            return false;
        if (c == L'"' || c == L'%' || c == L'!' || c == L'$' || c == L'`') return false;
    }
    return true;
}

// Nothing in it that either shell reads as more than a word.
bool Plain(const WideString& text) {
    for (const wchar_t c : text)
        if (!((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_' ||
              c == L'.'))
            return false;
    return !text.empty();
}

WideString HexOfUtf8(const WideString& text) {
    static const wchar_t kDigits[] = L"0123456789ABCDEF";
    WideString hex;
    for (const char byte : Narrow(text, CP_UTF8)) {
        const auto b = static_cast<unsigned char>(byte);
        hex += kDigits[b >> 4];
        hex += kDigits[b & 0xF];
    }
    return hex;
}

bool Ascii(const WideString& text) {
    for (const wchar_t c : text)
        if (c > 0x7E) return false;
    return true;
}

}  // namespace

bool CarriedQuoted(const WideString& value) { return Quotable(value) && Ascii(value); }

WideString QvlistArgument(const wchar_t* name, const WideString& value, ArgumentQuoting quoting) {
    WideString text = L" /";
    text += name;
    if (!Quotable(value) || (quoting == ArgumentQuoting::AsciiOnly && !Ascii(value)))
        return text.append(L"hex ").append(HexOfUtf8(value));
    text += L' ';
    if (quoting == ArgumentQuoting::UnlessPlain && Plain(value)) return text + value;
    return text.append(1, L'"').append(value).append(1, L'"');
}

WideString SelectorArgument(const wchar_t* name, const WideString& value, bool quoted) {
    return QvlistArgument(name, value, quoted ? ArgumentQuoting::Always : ArgumentQuoting::UnlessPlain);
}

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
    const bool utf8 = !FitsCodePage(window.title) || !FitsCodePage(window.className) || !FitsCodePage(window.qvlistExe);
    const WideString& title = utf8 ? window.wideTitle : window.title;
    const WideString& className = utf8 ? window.wideClassName : window.className;
    WideString command = L"qvlist";
    // An empty argument is one Windows PowerShell leaves out.
    if (title.empty()) command += L" /untitled";
    else command.append(SelectorArgument(L"title", title, true)).append(L" /exact");
    if (!className.empty()) command += SelectorArgument(L"class", className);
    if (!window.qvlistExe.empty()) command += SelectorArgument(L"exe", window.qvlistExe);
    if (utf8) command += L" /utf8";
    return command;
}

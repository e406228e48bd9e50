// The copied qvlist command, value by value: quoted where every shell takes
// the text literally between quotes, in hex (the UTF-8 bytes) where one of
// them would act on it or not give it back whole. Run under code page 1252.
#include <gtest/gtest.h>

#include <string>

#include "TextCodes.h"
#include "WindowSelectors.h"

namespace {

WideString W(const std::wstring& text) { return {text.begin(), text.end()}; }
std::string Shown(const WideString& text) { return Narrow(text, CP_UTF8); }

WindowSelector Window(const std::wstring& title, const std::wstring& className = L"QvClass",
                      const std::wstring& exe = L"app.exe") {
    WindowSelector w;
    w.title = w.wideTitle = W(title);
    w.className = w.wideClassName = W(className);
    w.exe = w.qvlistExe = W(exe);
    return w;
}

TEST(QvlistCommand, EachValueQuotedOrInHex) {
    const struct {
        const char* label;
        WindowSelector window;
        std::wstring command;
    } cases[] = {
        {"plain", Window(L"plain title"), L"qvlist /title \"plain title\" /exact /class QvClass /exe app.exe"},
        {"what acts outside quotes stays quoted", Window(L"a & b | c < d > e ^ (f) ; g ' h # @ i", L"#32770", L"my app.exe"),
         L"qvlist /title \"a & b | c < d > e ^ (f) ; g ' h # @ i\" /exact /class \"#32770\" /exe \"my app.exe\""},
        {"a switch's spelling", Window(L"/all", L"-close"), L"qvlist /title \"/all\" /exact /class \"-close\" /exe app.exe"},
        {"backslashes, not last", Window(L"C:\\dir\\ x", L"a\\b"), L"qvlist /title \"C:\\dir\\ x\" /exact /class \"a\\b\" /exe app.exe"},
        {"letters of the code page", Window(L"caf\u00e9 \u00c6"), L"qvlist /title \"caf\u00e9 \u00c6\" /exact /class QvClass /exe app.exe"},
        {"outside the code page", Window(L"snow \u2603", L"Qv\u2603"),
         L"qvlist /title \"snow \u2603\" /exact /class \"Qv\u2603\" /exe app.exe /utf8"},
        {"a quote", Window(L"a\""), L"qvlist /titlehex 6122 /exact /class QvClass /exe app.exe"},
        {"cmd's %", Window(L"a%"), L"qvlist /titlehex 6125 /exact /class QvClass /exe app.exe"},
        {"cmd's !", Window(L"a!"), L"qvlist /titlehex 6121 /exact /class QvClass /exe app.exe"},
        {"PowerShell's $", Window(L"a$"), L"qvlist /titlehex 6124 /exact /class QvClass /exe app.exe"},
        {"PowerShell's backtick", Window(L"a`"), L"qvlist /titlehex 6160 /exact /class QvClass /exe app.exe"},
        {"PowerShell's quotes, first", Window(L"a\u2018"), L"qvlist /titlehex 61E28098 /exact /class QvClass /exe app.exe"},
        {"PowerShell's quotes, last", Window(L"a\u201F"), L"qvlist /titlehex 61E2809F /exact /class QvClass /exe app.exe /utf8"},
        {"a line feed", Window(L"a\n"), L"qvlist /titlehex 610A /exact /class QvClass /exe app.exe"},
        {"a tab", Window(L"a\tb"), L"qvlist /titlehex 610962 /exact /class QvClass /exe app.exe"},
        {"DEL", Window(L"a\x7F"), L"qvlist /titlehex 617F /exact /class QvClass /exe app.exe"},
        {"next line", Window(L"a\x85"), L"qvlist /titlehex 61C285 /exact /class QvClass /exe app.exe /utf8"},
        {"line separator", Window(L"a\u2028"), L"qvlist /titlehex 61E280A8 /exact /class QvClass /exe app.exe /utf8"},
        {"a last backslash", Window(L"a\\"), L"qvlist /titlehex 615C /exact /class QvClass /exe app.exe"},
        {"a command after a quote", Window(L"x\" & calc & \""),
         L"qvlist /titlehex 782220262063616C6320262022 /exact /class QvClass /exe app.exe"},
        {"class and program", Window(L"t", L"Qv%PATH%", L"100$.exe"),
         L"qvlist /title \"t\" /exact /classhex 5176255041544825 /exehex 313030242E657865"},
        {"untitled", Window(L""), L"qvlist /untitled /class QvClass /exe app.exe"},
        {"no program", Window(L"t", L"QvClass", L""), L"qvlist /title \"t\" /exact /class QvClass"},
    };
    for (const auto& c : cases) EXPECT_EQ(Shown(QvlistCommand(c.window)), Shown(W(c.command))) << c.label;
}

// With /utf8 qvlist reads the names wide, cut at 79 characters: the command
// holds them so, not as the line's code page cut them.
TEST(QvlistCommand, WithUtf8TheWideNames) {
    WindowSelector w = Window(L"ab", L"Qv\u2603");
    w.wideTitle = W(L"abcd");
    w.wideClassName = W(L"Qv\u2603 long");
    EXPECT_EQ(Shown(QvlistCommand(w)), Shown(W(L"qvlist /title \"abcd\" /exact /class \"Qv\u2603 long\" /exe app.exe /utf8")));
    w.className = w.wideClassName = W(L"QvClass");
    EXPECT_EQ(Shown(QvlistCommand(w)), Shown(W(L"qvlist /title \"ab\" /exact /class QvClass /exe app.exe")))
        << "the line's own, without /utf8";
}

}  // namespace

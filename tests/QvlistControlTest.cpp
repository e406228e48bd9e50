// The real qvlist.exe inside the windows of a helper process, run as a
// script runs it: the controls listed with their ClassNN, every field
// against the platform, the picking switches, the actions by their effect,
// a hung thread's controls within the timeout, and bad input.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ConsoleRun.h"
#include "ControlDialogProcess.h"
#include "ControlText.h"
#include "Json.h"
#include "Milliseconds.h"
#include "QvlistSupport.h"
#include "TestWindows.h"

using test::ControlDialogProcess;
using test::Hex;
using test::Json;
using test::Eventually;
using test::PlatformText;
using test::Title;
using test::RunResult;
using test::Utf8;

namespace {

RunResult RunQvlist(const std::string& switches) { return test::RunConsoleProgram(test::QvlistCommand(switches)); }

std::string Ansi(const std::wstring& text) {
    char bytes[512] = {};
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, bytes, sizeof bytes, nullptr, nullptr);
    return bytes;
}

void SetText(HWND control, const std::wstring& text) {
    ASSERT_TRUE(SendMessageTimeoutW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG,
                                    5000, nullptr));
}

// The ClassNN of each record of a /csv /fields classnn run.
std::vector<std::string> ClassNNs(const RunResult& r) {
    std::vector<std::string> names;
    const auto records = test::ParseCsv(r.out);
    EXPECT_FALSE(records.empty()) << r.out;
    for (std::size_t i = 1; i < records.size(); ++i) names.push_back(records[i].at(0));
    return names;
}

class QvlistControls : public ::testing::Test {
protected:
    ControlDialogProcess helper;
    std::string Dialog() const { return " /handle " + Hex(helper.Dialog()); }
};

TEST_F(QvlistControls, PlainLinesAreTextAndClassNNInThePlatformsOrder) {
    const std::string stem = helper.Stem();
    // A text of another program breaks no line and is cut as titles are.
    SetText(helper.Control(101), L"tab\there\r\nnext line " + std::wstring(100, L'x'));
    const RunResult r = RunQvlist("/controls" + Dialog());
    EXPECT_EQ(r.exitCode, 0u) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string cut = "tab here  next line " + std::string(79 - 20, 'x');
    const std::vector<std::string> expected = {
        cut + " : Edit1", "second box : Edit2", "&Next : Button1", "Cancel : Button2", "Remember : Button3",
        "Folder: : Static1", " : ListBox1", " : " + stem + "Panel1", "inner box : Edit3",
        test::Blanked(Ansi(PlatformText(helper.Control(110)))) + " : Edit4", "pad : " + stem + "Pad1",
        "Hidden : Button4", "Ready : msctls_statusbar321"};
    EXPECT_EQ(test::Lines(r.out), expected);
}

TEST_F(QvlistControls, JsonGivesEveryFieldAsThePlatformReadsIt) {
    SetText(helper.Control(106), L"caf\u00e9 \"quoted\" \\ \u4e2d\U0001D11E\ttab");
    const RunResult r = RunQvlist("/controls /json" + Dialog());
    ASSERT_EQ(r.exitCode, 0u) << r.err;
    const Json all = test::ParseJson(r.out);
    ASSERT_TRUE(all.is_array());
    ASSERT_EQ(all.size(), 13u);
    const std::vector<std::string> names = {"window", "handle", "parent", "classnn", "class", "id", "text", "hung",
                                            "unasked", "visible", "enabled", "focused", "x", "y", "width", "height",
                                            "clientx", "clienty"};
    const HWND dialog = helper.Dialog();
    POINT origin = {0, 0};
    ClientToScreen(dialog, &origin);
    GUITHREADINFO gui = {};
    gui.cbSize = sizeof gui;
    ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &gui));
    int focused = 0;
    for (const Json& c : all) {
        std::vector<std::string> order;
        for (const auto& m : c.items()) order.push_back(m.key());
        EXPECT_EQ(order, names);
        const HWND h = helper.Control(static_cast<int>(test::Integer(c.at("id"))));
        SCOPED_TRACE(c.at("classnn").get<std::string>());
        EXPECT_EQ(c.at("window").get<std::string>(), Hex(dialog));
        EXPECT_EQ(c.at("handle").get<std::string>(), Hex(h));
        EXPECT_EQ(c.at("parent").get<std::string>(), Hex(GetParent(h)));
        wchar_t cls[256] = {};
        GetClassNameW(h, cls, 256);
        EXPECT_EQ(c.at("class").get<std::string>(), Utf8(cls));
        EXPECT_EQ(c.at("text").get<std::string>(), Utf8(PlatformText(h)));
        EXPECT_TRUE(c.at("hung").is_boolean());
        EXPECT_FALSE(c.at("hung").get<bool>());
        EXPECT_TRUE(c.at("unasked").is_boolean());
        EXPECT_FALSE(c.at("unasked").get<bool>());
        EXPECT_EQ(c.at("visible").get<bool>(), IsWindowVisible(h) != FALSE);
        EXPECT_EQ(c.at("enabled").get<bool>(), IsWindowEnabled(h) != FALSE);
        EXPECT_EQ(c.at("focused").get<bool>(), h == gui.hwndFocus);
        focused += c.at("focused").get<bool>();
        RECT rect;
        GetWindowRect(h, &rect);
        EXPECT_EQ(test::Integer(c.at("x")), rect.left);
        EXPECT_EQ(test::Integer(c.at("y")), rect.top);
        EXPECT_EQ(test::Integer(c.at("width")), rect.right - rect.left);
        EXPECT_EQ(test::Integer(c.at("height")), rect.bottom - rect.top);
        EXPECT_EQ(test::Integer(c.at("clientx")), rect.left - origin.x);
        EXPECT_EQ(test::Integer(c.at("clienty")), rect.top - origin.y);
    }
    EXPECT_EQ(focused, 1);
    EXPECT_EQ(all.at(5).at("text").get<std::string>(), Utf8(L"caf\u00e9 \"quoted\" \\ \u4e2d\U0001D11E\ttab"));
}

TEST_F(QvlistControls, CsvAndFieldsCarryTheWholeText) {
    const std::wstring longText = L"a,\"b\"\r\n" + std::wstring(40000, L'y');
    SetText(helper.Control(109), longText);
    const RunResult csv = RunQvlist("/controls /csv /control edit3" + Dialog());
    EXPECT_EQ(csv.exitCode, 0u) << csv.err;
    const auto records = test::ParseCsv(csv.out);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], (std::vector<std::string>{"window", "handle", "classnn", "id", "text"}));
    EXPECT_EQ(records[1], (std::vector<std::string>{Hex(helper.Dialog()), Hex(helper.Control(109)), "Edit3", "109",
                                                     Utf8(longText.substr(0, 32767))}));
    const RunResult some = RunQvlist("/controls /csv /fields ID,classnn /control edit3" + Dialog());
    EXPECT_EQ(some.out, "id,classnn\r\n109,Edit3\r\n");
    // The limit between a pair's halves: the character is left out whole.
    const std::wstring xs(kControlTextMax - 1, L'x');
    SetText(helper.Control(109), xs + L"\U0001F600");
    const RunResult json = RunQvlist("/controls /json /control edit3" + Dialog());
    EXPECT_EQ(json.exitCode, 0u) << json.err;
    EXPECT_EQ(test::ParseJson(json.out).at(0).at("text").get<std::string>(), Utf8(xs));
}

TEST_F(QvlistControls, EachPickingSwitchAndTheirCombinations) {
    const std::string stem = helper.Stem();
    const struct Case {
        std::string switches;
        std::vector<std::string> picked;
    } cases[] = {
        {"/control edit2" + Dialog(), {"Edit2"}},
        {"/control BUTTON3" + Dialog(), {"Button3"}},
        {"/control " + stem + "panel1" + Dialog(), {stem + "Panel1"}},
        {"/controlid 109" + Dialog(), {"Edit3"}},
        {"/controlid 0x6D" + Dialog(), {"Edit3"}},
        {"/controltext BOX" + Dialog(), {"Edit1", "Edit2", "Edit3"}},
        {"/controltext box /control edit3" + Dialog(), {"Edit3"}},
        {"/controltext box /controlid 101" + Dialog(), {"Edit1"}},
        {"/controltext box /controlid 103" + Dialog(), {}},
        {"/controltext ready /class " + stem + "Dialog", {"msctls_statusbar321"}},
        // The whole text, a mnemonic's & left out or not, letter case ignored.
        {"/controlexact next" + Dialog(), {"Button1"}},
        {"/controlexact &NEXT" + Dialog(), {"Button1"}},
        {"/controlexact box" + Dialog(), {}},
        {"/controlexact ext" + Dialog(), {}},
        {"/controlexact \"Second Box\"" + Dialog(), {"Edit2"}},
        {"/controlexact \"second box\" /controltext first" + Dialog(), {}},
        {"/control Edit1 /title \"control dialog\" /exact", {"Edit1"}},
        {"/controls /class " + stem + "Hung", {"Edit1", "Button1", "Edit2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.switches);
        const RunResult r = RunQvlist(c.switches + " /csv /fields classnn /timeout 1");
        EXPECT_EQ(r.exitCode, c.picked.empty() ? 3u : 0u) << r.err;
        EXPECT_EQ(ClassNNs(r), c.picked);
    }
    // Several windows: one after another, in the list's order.
    const RunResult both = RunQvlist("/controls /pid " + std::to_string(helper.Id()) + " /csv /fields window,classnn /timeout 1");
    EXPECT_EQ(both.exitCode, 0u) << both.err;
    const auto records = test::ParseCsv(both.out);
    ASSERT_EQ(records.size(), 1u + 13u + 3u);
    EXPECT_EQ(records[1], (std::vector<std::string>{Hex(helper.Dialog()), "Edit1"}));
    EXPECT_EQ(records[14], (std::vector<std::string>{Hex(helper.Hung()), "Edit1"}));
}

TEST_F(QvlistControls, NoControlMatchedExitsThree) {
    const struct Case {
        std::string switches, out;
    } cases[] = {
        {"/control Edit9" + Dialog(), ""},
        {"/control Edit9 /json" + Dialog(), "[]\r\n"},
        {"/control Edit9 /csv" + Dialog(), "window,handle,classnn,id,text\r\n"},
        {"/controls /class " + helper.Stem() + "None", ""},
        {"/control Edit9 /click" + Dialog(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.switches);
        test::ExpectNoMatch(RunQvlist(c.switches), c.out);
    }
}

TEST_F(QvlistControls, EachActionByItsEffect) {
    const HWND dialog = helper.Dialog();
    // After a wait too: the controls of the window it found.
    const RunResult next = RunQvlist("/wait /timeout 10 /control button1 /click /csv /fields handle" + Dialog());
    EXPECT_EQ(next.exitCode, 0u) << next.err;
    EXPECT_EQ(next.out, "handle\r\n" + Hex(helper.Control(103)) + "\r\n");
    EXPECT_TRUE(Eventually([&] { return Title(dialog) == "clicked Next"; })) << Title(dialog);

    const RunResult pad = RunQvlist("/controlid 111 /click" + Dialog());
    EXPECT_EQ(pad.exitCode, 0u) << pad.err;
    EXPECT_TRUE(Eventually([&] { return Title(dialog) == "pad clicked at 50,25"; })) << Title(dialog);

    const RunResult check = RunQvlist("/controltext remember /click" + Dialog());
    EXPECT_EQ(check.exitCode, 0u) << check.err;
    EXPECT_TRUE(Eventually([&] { return SendMessageW(helper.Control(105), BM_GETCHECK, 0, 0) == BST_CHECKED; }));

    const HWND inner = helper.Control(109);
    const RunResult set = RunQvlist("/control edit3 /settext \"D:\\Games\\Quor Vane\"" + Dialog());
    EXPECT_EQ(set.exitCode, 0u) << set.err;
    EXPECT_EQ(PlatformText(inner), L"D:\\Games\\Quor Vane");
    EXPECT_EQ(set.out, "inner box : Edit3\r\n") << "the control as it was when picked";

    const RunResult emptied = RunQvlist("/control edit3 /settext \"\"" + Dialog());
    EXPECT_EQ(emptied.exitCode, 0u) << emptied.err;
    EXPECT_EQ(PlatformText(inner), L"");
    const RunResult typed = RunQvlist("/control edit3 /send \"typed, not set\"" + Dialog());
    EXPECT_EQ(typed.exitCode, 0u) << typed.err;
    EXPECT_TRUE(Eventually([&] { return PlatformText(inner) == L"typed, not set"; })) << Utf8(PlatformText(inner));
    // What no command line carries, in hex: a quote, cmd's %NAME%, a letter beyond ASCII.
    const std::wstring unquotable = L"\"%PATH%\" \u00E9";
    for (const std::string& hex : {std::string("/settexthex"), std::string("/settext \"\""), std::string("/sendhex")}) {
        const bool empties = hex.find('"') != std::string::npos;
        const RunResult r = RunQvlist("/control edit3 " + hex + (empties ? "" : " 222550415448252220C3A9") + Dialog());
        EXPECT_EQ(r.exitCode, 0u) << hex << r.err;
        EXPECT_EQ(PlatformText(inner), empties ? L"" : unquotable) << hex;
    }

    // A password box reads back as the platform gives it (Wine: the text).
    const RunResult password = RunQvlist("/controlid 110 /settext \"new secret\"" + Dialog());
    EXPECT_EQ(password.exitCode, 0u) << password.err;
    EXPECT_EQ(PlatformText(helper.Control(110)), L"new secret");

    // A control that answers without keeping the text: not done, and said so.
    const RunResult kept = RunQvlist("/controlid 111 /settext other" + Dialog());
    EXPECT_EQ(kept.exitCode, 1u);
    EXPECT_EQ(kept.out, "");
    EXPECT_EQ(kept.err, "qvlist: control " + Hex(helper.Control(111)) + " " + helper.Stem() + "Pad1 of window " +
                            Hex(dialog) + ": settext: the control holds other text afterwards\r\n");
}

TEST_F(QvlistControls, SeveralMatchedNeedAll) {
    const RunResult several = RunQvlist("/controltext box /settext same" + Dialog());
    EXPECT_EQ(several.exitCode, 4u);
    EXPECT_EQ(several.out, "");
    EXPECT_EQ(several.err, "qvlist: 3 controls match: /all acts on each, or a narrower selection picks one\r\n");
    EXPECT_EQ(PlatformText(helper.Control(101)), L"first box") << "nothing done";

    const RunResult all = RunQvlist("/controltext box /settext same /all /csv /fields classnn" + Dialog());
    EXPECT_EQ(all.exitCode, 0u) << all.err;
    EXPECT_EQ(all.out, "classnn\r\nEdit1\r\nEdit2\r\nEdit3\r\n");
    for (const int id : {101, 102, 109}) EXPECT_EQ(PlatformText(helper.Control(id)), L"same");
}

// Each control of /all that fails gets its line, and the exit code is the
// first failure's: here one disabled (1) and one on a hung thread (5).
TEST_F(QvlistControls, AllOverControlsExitsWithTheFirstFailuresCode) {
    const HWND disabled = helper.Control(101), stuck = helper.Control(201);
    EnableWindow(disabled, FALSE);
    const RunResult r = RunQvlist("/pid " + std::to_string(helper.Id()) + " /control edit1 /keys A /all /timeout 2");
    EnableWindow(disabled, TRUE);
    const std::vector<std::string> lines = test::Lines(r.err);
    ASSERT_EQ(lines.size(), 2u) << r.err;
    const bool disabledFirst = lines[0].find(Hex(disabled)) != std::string::npos;
    EXPECT_NE(lines[disabledFirst ? 0 : 1].find(Hex(disabled) + " Edit1 of window " + Hex(helper.Dialog()) +
                                                ": keys: the control is disabled"),
              std::string::npos)
        << r.err;
    EXPECT_NE(lines[disabledFirst ? 1 : 0].find(Hex(stuck) + " Edit1 of window " + Hex(helper.Hung()) +
                                                ": keys: not done within 2 seconds"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.exitCode, disabledFirst ? 1u : 5u);
    EXPECT_EQ(PlatformText(disabled), L"first box");
}

// A hang guard, not a speed test: the bounds are generous.
TEST_F(QvlistControls, AHungThreadsControlsCostTheTimeoutAndNoMore) {
    const std::string hung = " /handle " + Hex(helper.Hung());
    double start = NowMs();
    const RunResult list = RunQvlist("/controls /json /timeout 1" + hung);
    EXPECT_LT(NowMs() - start, 10000);
    EXPECT_EQ(list.exitCode, 0u) << list.err;
    const Json all = test::ParseJson(list.out);
    ASSERT_EQ(all.size(), 3u);
    for (const Json& c : all) {
        EXPECT_TRUE(c.at("hung").get<bool>()) << c.at("classnn").get<std::string>();
        EXPECT_FALSE(c.at("unasked").get<bool>()) << "asked, and silent";
        EXPECT_EQ(c.at("text").get<std::string>(), "");
    }
    // Its controls may hold the text asked for: out of time, not "no such control".
    start = NowMs();
    const RunResult sought = RunQvlist("/controltext stuck /timeout 1" + hung);
    EXPECT_LT(NowMs() - start, 10000);
    EXPECT_EQ(sought.exitCode, 5u) << sought.err;
    EXPECT_EQ(sought.out, "");
    EXPECT_EQ(sought.err, "qvlist: no control matched, and the text of 3 controls was not read within 1 seconds\r\n");
    start = NowMs();
    const RunResult set = RunQvlist("/control edit1 /settext never /timeout 1" + hung);
    EXPECT_LT(NowMs() - start, 10000);
    EXPECT_EQ(set.exitCode, 5u);
    EXPECT_EQ(set.out, "");
    EXPECT_EQ(test::Lines(set.err).size(), 1u) << set.err;
    // Posting waits on nobody.
    EXPECT_EQ(RunQvlist("/control button1 /click /timeout 1" + hung).exitCode, 0u);
}

TEST_F(QvlistControls, BadInputExitsTwoWithTheUsageAndDoesNothing) {
    const std::string h = Dialog();
    const std::string cases[] = {
        "/controls", "/control Edit1", "/controlid 101", "/controltext box", "/click", "/settext x",  // no selection
        "/control" + h, "/controlid" + h, "/controltext" + h, "/settext" + h, "/send" + h,  // no value
        "/controlid x" + h, "/controlid 1.5" + h, "/controlid -" + h, "/controlid --1" + h, "/controlid -0x1" + h,
        "/controlid 4294967296" + h, "/controlid 0x100000000" + h, "/controlid -2147483649" + h,
        "/control Button1 /click /close" + h, "/control Button1 /close /click" + h,
        "/control Button1 /click /settext x" + h, "/click /click" + h,
        "/controls /watch" + h, "/controls /waitclose" + h,
        "/controls /csv /fields title" + h, "/controls /csv /fields classnn,classnn" + h,
        "/fields classnn /csv" + h, "/controls /all" + h, "/send \"\"" + h, "/control \"\"" + h,
        "/controltext \"\"" + h, "/controls /close" + h, "/controls /timeout 0" + h,
        "/control Edit1 /sendhex 4" + h, "/control Edit1 /sendhex 4G" + h, "/control Edit1 /settexthex C3" + h,
        "/control Edit1 /sendhex \"\"" + h, "/control Edit1 /sendhex" + h, "/control Edit1 /sendhex 61 /send a" + h};
    for (const std::string& switches : cases) {
        SCOPED_TRACE(switches);
        test::ExpectRefused(RunQvlist(switches));
    }
    EXPECT_EQ(Title(helper.Dialog()), "control dialog");
    EXPECT_EQ(PlatformText(helper.Control(101)), L"first box");
    EXPECT_TRUE(IsWindow(helper.Dialog()));
}

// The dialog manager's own dialog, made from a template: a group box first,
// framing radio buttons, a static with the id -1, a multi-line edit box, a
// disabled button and edit box. Each click it takes is added to its title.
class QvlistDialogFromTemplate : public ::testing::Test {
protected:
    ControlDialogProcess helper{ControlDialogProcess::Windows::AndFromTemplate};
    std::string Dialog() const { return " /handle " + Hex(helper.FromTemplate()); }
};

POINT Centre(HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

std::string PointSwitch(POINT p) { return " /point " + std::to_string(p.x) + "," + std::to_string(p.y); }

TEST_F(QvlistDialogFromTemplate, TheControlAtAPointPassesOverAGroupBoxAsAClickDoes) {
    const HWND dialog = helper.FromTemplate(), two = helper.Control(303);
    SetWindowPos(dialog, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const RunResult listed = RunQvlist(PointSwitch(Centre(two)) + " /controls /csv /fields classnn,id");
    EXPECT_EQ(listed.exitCode, 0u) << listed.err;
    EXPECT_EQ(listed.out, "classnn,id\r\nButton3,303\r\n") << "the radio button, not the group box around it";
    const RunResult clicked = RunQvlist(PointSwitch(Centre(two)) + " /controls /click");
    EXPECT_EQ(clicked.exitCode, 0u) << clicked.err;
    EXPECT_TRUE(Eventually([&] { return Title(dialog) == "template dialog 303"; })) << Title(dialog);
    EXPECT_EQ(SendMessageW(two, BM_GETCHECK, 0, 0), BST_CHECKED);
    // The group box alone there: a click reaches the dialog itself, no control.
    RECT box;
    GetWindowRect(helper.Control(301), &box);
    test::ExpectNoMatch(RunQvlist(PointSwitch({box.right - 4, (box.top + box.bottom) / 2}) + " /controls"), "");
}

TEST_F(QvlistDialogFromTemplate, NoClickOrTypingWhereNoUserCould) {
    const HWND dialog = helper.FromTemplate(), made = helper.Dialog(), panel = helper.Control(108);
    const struct Case {
        std::string switches;
        int id;
        std::string classNN, action;
        HWND window, disabled;  // disabled: the control's own style, or a window it lies in
    } cases[] = {
        {"/controlid 305 /click", 305, "Button4", "click", dialog, nullptr},
        {"/controlid 306 /send typed", 306, "Edit2", "send", dialog, nullptr},
        {"/controlid 302 /click", 302, "Button2", "click", dialog, dialog},
        {"/controlid 304 /send typed", 304, "Edit1", "send", dialog, dialog},
        // A container between the control and its window, the window itself enabled.
        {"/controlid 109 /send typed", 109, "Edit3", "send", made, panel},
        {"/controlid 109 /click", 109, "Edit3", "click", made, panel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.switches);
        if (c.disabled) EnableWindow(c.disabled, FALSE);
        const RunResult r = RunQvlist(c.switches + " /handle " + Hex(c.window));
        if (c.disabled) EnableWindow(c.disabled, TRUE);
        EXPECT_EQ(r.exitCode, 1u);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "qvlist: control " + Hex(helper.Control(c.id)) + " " + c.classNN + " of window " +
                             Hex(c.window) + ": " + c.action + ": the control is disabled\r\n");
    }
    EnableWindow(dialog, FALSE);
    // A program may set a text there all the same.
    const RunResult set = RunQvlist("/controlid 304 /settext set" + Dialog());
    EXPECT_EQ(set.exitCode, 0u) << set.err;
    EnableWindow(dialog, TRUE);
    // Posted after the refused ones, so they would have come first.
    EXPECT_EQ(RunQvlist("/controlid 303 /click" + Dialog()).exitCode, 0u);
    EXPECT_TRUE(Eventually([&] { return Title(dialog).find("303") != std::string::npos; })) << Title(dialog);
    EXPECT_EQ(Title(dialog), "template dialog 303") << "no click but the last";
    EXPECT_EQ(PlatformText(helper.Control(306)), L"frozen");
    EXPECT_EQ(PlatformText(helper.Control(304)), L"set");
    EXPECT_EQ(PlatformText(helper.Control(109)), L"inner box");
}

TEST_F(QvlistDialogFromTemplate, ControlIdsRoundTripNegativeOnesToo) {
    const RunResult json = RunQvlist("/controls /json" + Dialog());
    ASSERT_EQ(json.exitCode, 0u) << json.err;
    const Json all = test::ParseJson(json.out);
    ASSERT_EQ(all.size(), 8u);
    EXPECT_EQ(all.at(3).at("classnn").get<std::string>(), "Static1");
    EXPECT_EQ(test::Integer(all.at(3).at("id")), -1) << "as the dialog functions read it, in either build";
    // What /json and /csv write, and the same 32 bits in hex or unsigned.
    for (const std::string id : {"-1", "0xFFFFFFFF", "4294967295"}) {
        SCOPED_TRACE(id);
        const RunResult r = RunQvlist("/controlid " + id + " /csv /fields id,classnn" + Dialog());
        EXPECT_EQ(r.exitCode, 0u) << r.err;
        EXPECT_EQ(r.out, "id,classnn\r\n-1,Static1\r\n");
    }
}

// What docs/controls.md tells a script: a word alone matches a label holding it
// too, and nothing is clicked; the button named and its word confirming it
// is the one click.
TEST_F(QvlistDialogFromTemplate, AButtonNamedAndConfirmedByItsWordIsClickedThoughALabelHoldsTheWord) {
    const HWND dialog = helper.FromTemplate();
    const RunResult word = RunQvlist("/controltext Two /click" + Dialog());
    EXPECT_EQ(word.exitCode, 4u) << word.err;
    const RunResult named = RunQvlist("/control Button3 /controltext Two /click" + Dialog());
    EXPECT_EQ(named.exitCode, 0u) << named.err;
    EXPECT_TRUE(Eventually([&] { return Title(dialog) == "template dialog 303"; })) << "one click: " << Title(dialog);
}

// A long text waiting for room in a full queue: Controls, where a stand-in
// fills the queue the platform under test does not limit.
TEST_F(QvlistDialogFromTemplate, ACrLfTypedIsOneLineBreakAsEnterTypes) {
    const HWND box = helper.Control(304);
    const RunResult lines = RunQvlist("/controlid 304 /send \"one\r\ntwo\"" + Dialog());
    EXPECT_EQ(lines.exitCode, 0u) << lines.err;
    EXPECT_TRUE(Eventually([&] { return PlatformText(box) == L"one\r\ntwo"; })) << "one line break, as Enter types: "
                                                                                 << Utf8(PlatformText(box));
}

}  // namespace

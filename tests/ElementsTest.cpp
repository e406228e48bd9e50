// qvlist /elements against a program that draws its own controls and
// answers WM_GETOBJECT with its own tree (drawn_controls), against one that
// stops answering after its first answer, and against Wine's notepad
// through the platform's standard objects.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "ConsoleRun.h"
#include "ControlDialogProcess.h"
#include "DrawnControlsProcess.h"
#include "Json.h"
#include "QvlistSupport.h"
#include "TestWindows.h"

namespace {

using test::ParseCsv;
using test::DrawnControls;
using test::RunConsoleProgram;

test::RunResult Qvlist(const DrawnControls& program, const std::string& switches) {
    return RunConsoleProgram(test::QvlistCommand("/title " + program.Title() + " " + switches));
}

TEST(Elements, ListsTheTreeIndentedObjectsAndSimpleChildrenAlike) {
    DrawnControls program;
    const auto run = Qvlist(program, "/elements");
    EXPECT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_EQ(run.out,
              "Drawn controls : client\r\n"
              "  Save now : pushbutton\r\n"
              "  Remember me : checkbutton\r\n"
              "  Delete : pushbutton\r\n"
              "  Your name : text\r\n"
              "  Colours : list\r\n"
              "    Red : listitem\r\n"
              "    Green : listitem\r\n"
              "    Blue : listitem\r\n"
              "  Options : grouping\r\n"
              "    Advanced : grouping\r\n"
              "      Deep : pushbutton\r\n"
              "      Red : listitem\r\n");
    const auto shallow = Qvlist(program, "/elements /depth 1");
    EXPECT_EQ(shallow.out.find("Red"), std::string::npos) << shallow.out;
    EXPECT_NE(shallow.out.find("  Colours : list"), std::string::npos) << shallow.out;
}

TEST(Elements, FieldsCarryPathRoleStatesAndASelectorThatPicksItAgain) {
    DrawnControls program;
    const auto run = Qvlist(program, "/elements /csv /fields path,role,name,states,enabled,shortcut,selector");
    ASSERT_EQ(run.exitCode, 0u) << run.err;
    const auto rows = ParseCsv(run.out);
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows[1], (std::vector<std::string>{"0", "client", "Drawn controls", "focusable", "true", "",
                                                 "/role client /name \"Drawn controls\""}));
    EXPECT_EQ(rows[3], (std::vector<std::string>{"2", "checkbutton", "Remember me", "focusable", "true", "",
                                                 "/role checkbutton /name \"Remember me\""}));
    EXPECT_EQ(rows[4][3], "unavailable");
    EXPECT_EQ(rows[4][4], "false");
    EXPECT_EQ(rows[2][5], "Alt+S");
    EXPECT_EQ(rows[12][0], "6.1.1");
    // Two items "Red": their selectors need the path; "Green" needs none.
    EXPECT_EQ(rows[7][6], "/role listitem /name \"Red\" /elementpath 5.1");
    EXPECT_EQ(rows[13][6], "/role listitem /name \"Red\" /elementpath 6.1.2");
    EXPECT_EQ(rows[8][6], "/role listitem /name \"Green\"");
    // Each selector, given back, picks its element alone.
    for (const std::size_t row : {2u, 7u, 8u, 12u, 13u}) {
        const auto again = Qvlist(program, rows[row][6] + " /csv /fields path");
        EXPECT_EQ(again.out, "path\r\n" + rows[row][0] + "\r\n") << rows[row][6];
    }
}

// The name comes from another program: no line of the list, no field and no
// selector pasted into a shell is broken by it.
TEST(Elements, ANameOfQuotesDollarsAndLineBreaksBreaksNothing) {
    DrawnControls program("hostile");
    const auto plain = Qvlist(program, "/role link");
    EXPECT_EQ(plain.out, "  Say \"hi\" $(calc) `%PATH%  qvlist : forged : link\r\n");
    const auto json = test::ParseJson(Qvlist(program, "/role link /json").out);
    ASSERT_EQ(json.size(), 1u);
    EXPECT_EQ(json.at(0).at("name").get<std::string>(), "Say \"hi\" $(calc) `%PATH%\r\nqvlist : forged");
    EXPECT_EQ(test::Integer(json.at(0).at("depth")), 1);
    EXPECT_TRUE(json.at(0).at("enabled").is_boolean());
    const auto rows = ParseCsv(Qvlist(program, "/role link /csv /fields name,selector").out);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][0], "Say \"hi\" $(calc) `%PATH%\r\nqvlist : forged");
    const std::string& selector = rows[1][1];
    EXPECT_EQ(selector.rfind("/role link /namehex ", 0), 0u) << selector;
    EXPECT_EQ(selector.find_first_of("\"$`%\r\n"), std::string::npos) << selector;
    EXPECT_EQ(Qvlist(program, selector + " /csv /fields path").out, "path\r\n7\r\n");
}

TEST(Elements, PicksByRoleNameAndPathOrSaysNoneOrSeveral) {
    DrawnControls program;
    EXPECT_EQ(Qvlist(program, "/role LISTITEM /name e /csv /fields name").out, "name\r\nRed\r\nGreen\r\nBlue\r\nRed\r\n");
    EXPECT_EQ(Qvlist(program, "/role 43 /name SAVE /csv /fields path").out, "path\r\n1\r\n");
    EXPECT_EQ(Qvlist(program, "/elementpath 6.1 /csv /fields name").out, "name\r\nAdvanced\r\n");
    test::ExpectNoMatch(Qvlist(program, "/name nothing /json"), "[]\r\n");
    const auto several = Qvlist(program, "/role pushbutton /invoke");
    EXPECT_EQ(several.exitCode, 4u);
    EXPECT_NE(several.err.find("3 elements match"), std::string::npos) << several.err;
}

struct ActionCase {
    const char* switches;
    DWORD exitCode;
    const char* out;    // the element written, as /csv /fields name,checked,selected,value writes it
    const char* heard;  // what the program says was done; "" for nothing
};

TEST(Elements, ActionsAreDoneAsTheProgramReportsThem) {
    const ActionCase cases[] = {
        {"/role pushbutton /name save /invoke", 0, "Save now,false,false,", "pressed Save now"},
        {"/name remember /invoke", 0, "Remember me,true,false,", "checked Remember me"},
        {"/role text /setvalue \"hello there\"", 0, "Your name,false,false,hello there", "value hello there"},
        {"/name Green /select", 0, "Green,false,true,", "focused Green"},
        {"/name Blue /focus", 0, "Blue,false,false,", "focused Blue"},
        {"/name Delete /invoke", 1, "", ""},
        {"/name Colours /setvalue x", 1, "", ""},
        {"/name Options /invoke", 1, "", ""},
    };
    for (const ActionCase& c : cases) {
        DrawnControls program;
        const auto run = Qvlist(program, std::string(c.switches) + " /csv /fields name,checked,selected,value");
        EXPECT_EQ(run.exitCode, c.exitCode) << c.switches << "\n" << run.err;
        if (c.exitCode == 0) {
            EXPECT_EQ(run.out, std::string("name,checked,selected,value\r\n") + c.out + "\r\n") << c.switches;
            EXPECT_EQ(program.Next(), c.heard) << c.switches;
        } else {
            EXPECT_NE(run.err.find("qvlist: element "), std::string::npos) << run.err;
        }
    }
}

TEST(Elements, TheDeepestElementAtAPoint) {
    DrawnControls program;
    const auto place = ParseCsv(Qvlist(program, "/name Deep /csv /fields x,y,width,height").out);
    ASSERT_EQ(place.size(), 2u);
    const int x = std::stoi(place[1][0]) + std::stoi(place[1][2]) / 2;
    const int y = std::stoi(place[1][1]) + std::stoi(place[1][3]) / 2;
    const auto run = RunConsoleProgram(
        test::QvlistCommand("/point " + std::to_string(x) + "," + std::to_string(y) + " /elements /csv /fields path,name"));
    EXPECT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_EQ(run.out, "path,name\r\n6.1.1,Deep\r\n");
}

TEST(Elements, AProgramThatStopsAnsweringHoldsTheRunNoLongerThanItsTimeout) {
    DrawnControls program("hang");
    const auto run = Qvlist(program, "/elements /timeout 2 /csv /fields path,hung");
    EXPECT_EQ(run.exitCode, 5u);
    EXPECT_EQ(run.out, "path,hung\r\n0,true\r\n");
    EXPECT_NE(run.err.find("were not all read within 2 seconds"), std::string::npos) << run.err;
    // Well before the program answers again (120 s): the run gave the call up.
    EXPECT_LT(run.lifetimeMs, 30000);
    const auto picked = Qvlist(program, "/role pushbutton /name save /invoke /timeout 1");
    EXPECT_EQ(picked.exitCode, 5u) << picked.err;
}

TEST(Elements, AHugeTreeStopsAtTheDeadlineSayingHowManyWereRead) {
    DrawnControls program("many");
    const auto whole = Qvlist(program, "/elements /timeout 60 /csv /fields path");
    ASSERT_EQ(whole.exitCode, 0u) << whole.err;
    EXPECT_EQ(ParseCsv(whole.out).size(), 1u + 13 + 1 + 10 + 990);
    const auto cut = Qvlist(program, "/elements /timeout 0.5 /csv /fields path,hung,name,value,description,states,x");
    EXPECT_EQ(cut.exitCode, 5u);
    EXPECT_NE(cut.err.find(" read\r\n"), std::string::npos) << cut.err;
    EXPECT_LT(ParseCsv(cut.out).size(), ParseCsv(whole.out).size());
}

// /wait waits for what is inside the window too, not for the window alone.
TEST(Elements, WaitsForALateElementAndALateControl) {
    {
        DrawnControls program("late 1500");
        const auto run = Qvlist(program, "/role pushbutton /name Late /wait /timeout 30 /invoke");
        EXPECT_EQ(run.exitCode, 0u) << run.err;
        EXPECT_EQ(program.Next(), "late");
        EXPECT_EQ(program.Next(), "pressed Late");
    }
    {
        DrawnControls program("late 1500");
        const auto run = Qvlist(program, "/controltext \"Late child\" /wait /timeout 30 /csv /fields text");
        EXPECT_EQ(run.exitCode, 0u) << run.err;
        EXPECT_EQ(run.out, "text\r\nLate child\r\n");
    }
    DrawnControls never;
    const auto late = Qvlist(never, "/name Late /wait /timeout 1");
    EXPECT_EQ(late.exitCode, 5u) << late.err;
}

TEST(Elements, ADialogFromATemplateGivesAnElementForEachControl) {
    test::ControlDialogProcess dialog(test::ControlDialogProcess::Windows::AndFromTemplate);
    const auto run = RunConsoleProgram(
        test::QvlistCommand("/handle " + test::Hex(dialog.FromTemplate()) + " /elements /csv /fields path,name,handle"));
    ASSERT_EQ(run.exitCode, 0u) << run.err;
    const auto rows = ParseCsv(run.out);
    for (const int id : {302, 303, 304, 305}) {
        const std::string handle = test::Hex(dialog.Control(id));
        const bool listed = std::any_of(rows.begin(), rows.end(), [&](const std::vector<std::string>& row) {
            return row.size() == 3 && row[2] == handle && row[0].find('.') == std::string::npos && row[0] != "0";
        });
        EXPECT_TRUE(listed) << id << "\n" << run.out;
    }
    // A control picked: the elements under it, its client object first.
    const auto edit = RunConsoleProgram(test::QvlistCommand("/handle " + test::Hex(dialog.FromTemplate()) +
                                                             " /controlid 304 /elements /csv /fields path,role,handle"));
    EXPECT_EQ(edit.exitCode, 0u) << edit.err;
    EXPECT_EQ(edit.out.find("path,role,handle\r\n0,text," + test::Hex(dialog.Control(304)) + "\r\n"), 0u) << edit.out;
    const auto named = RunConsoleProgram(
        test::QvlistCommand("/handle " + test::Hex(dialog.FromTemplate()) + " /name One /csv /fields name"));
    EXPECT_EQ(named.out, "name\r\nOne\r\n") << named.err;
}

TEST(Elements, KeysAndTextsDoNotGoWithElements) {
    for (const char* switches : {"/title x /role pushbutton /send x", "/title x /name a /settext y",
                                 "/title x /name a /keys Enter", "/title x /name a /activate", "/role pushbutton",
                                 "/watch /title x /role pushbutton /send x", "/watch /title x /name a /keys Enter",
                                 "/watch /title x /elements", "/watch /title x /control Button1 /name a /invoke"})
        test::ExpectRefused(RunConsoleProgram(test::QvlistCommand(switches)), "/elements");
}

TEST(Elements, NotepadThroughThePlatformsStandardObjects) {
    const std::string title = test::UniqueName("QvNote");
    drive::ChildProcess notepad("notepad.exe");
    HWND window = nullptr;
    ASSERT_TRUE(test::Eventually([&] { return (window = FindWindowW(L"Notepad", nullptr)) != nullptr; }));
    const std::string handle = " /handle " + test::Hex(window);
    const auto list = RunConsoleProgram(test::QvlistCommand(handle + " /elements /csv /fields path,role,handle"));
    EXPECT_EQ(list.exitCode, 0u) << list.err;
    EXPECT_NE(list.out.find(",text,"), std::string::npos) << list.out;
    const auto set = RunConsoleProgram(test::QvlistCommand(handle + " /role text /setvalue \"" + title + "\" /csv /fields value"));
    EXPECT_EQ(set.exitCode, 0u) << set.err;
    EXPECT_EQ(set.out, "value\r\n" + title + "\r\n");
    PostMessageW(window, WM_CLOSE, 0, 0);
}

TEST(Elements, AReaderOfTheOtherBitnessReadsTheSameTree) {
#ifdef _WIN64
    const std::string other = "..\\..\\i686\\qvlist.exe";
#else
    const std::string other = "..\\..\\x86_64\\qvlist.exe";
#endif
    const std::string exe = drive::ExeBesideThis(other);
    if (GetFileAttributesA(exe.c_str()) == INVALID_FILE_ATTRIBUTES) GTEST_SKIP() << "no " << exe;
    DrawnControls program;
    const auto mine = Qvlist(program, "/elements");
    const auto theirs = RunConsoleProgram("\"" + exe + "\" /title " + program.Title() + " /elements");
    EXPECT_EQ(theirs.exitCode, 0u) << theirs.err;
    EXPECT_EQ(theirs.out, mine.out);
    const auto pressed = RunConsoleProgram("\"" + exe + "\" /title " + program.Title() + " /name save /invoke");
    EXPECT_EQ(pressed.exitCode, 0u) << pressed.err;
    EXPECT_EQ(program.Next(), "pressed Save now");
}

}  // namespace

namespace {

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// The rules file's records whose result is `result`, for the rule on `line`.
std::size_t Results(const std::string& csv, const std::string& line, const std::string& result) {
    const auto rows = ParseCsv(csv);
    std::size_t n = 0;
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (rows[i].size() == 10 && rows[i][1] == line && rows[i][3] == result) ++n;
    return n;
}

}  // namespace

// An element rule means what a control rule does: in a rules file, it
// presses the button each time the button comes to match after none did;
// with /once, once in the window's life though it comes again.
TEST(ElementRules, PressTheButtonEachTimeItComesAndWithOnceOnlyOnce) {
    struct Case {
        const char* once;
        bool again;
    };
    for (const Case c : {Case{"", true}, Case{" /once", false}}) {
        SCOPED_TRACE(c.once);
        DrawnControls program("late 700 again");
        test::TempFile rules("rules");
        test::WriteWholeFile(rules.path, "# the late button\n/title " + program.Title() +
                                             " /role pushbutton /name Late /invoke" + c.once + "\n");
        const auto run = RunConsoleProgram(test::QvlistCommand("/rules " + Quoted(rules.path) + " /for 6 /csv"));
        EXPECT_EQ(run.exitCode, 0u) << run.err;
        const std::vector<std::string> told = program.Told();
        const auto presses = static_cast<std::size_t>(std::count(told.begin(), told.end(), "pressed Late"));
        const auto comings = static_cast<std::size_t>(std::count(told.begin(), told.end(), "late"));
        EXPECT_EQ(Results(run.out, "2", "done"), presses) << run.out;
        if (c.again) {
            EXPECT_GE(presses, 2u) << run.out;
        } else {
            EXPECT_EQ(presses, 1u) << run.out;
            EXPECT_GE(comings, 2u) << "it never came back";
        }
        EXPECT_EQ(Results(run.out, "2", "failed"), 0u) << run.out;
    }
}

// A program that stops answering in the middle of its tree holds up no
// other rule's element, nor the run's end.
TEST(ElementRules, AHungProgramHoldsNoOtherRuleUp) {
    DrawnControls hung("hang");
    DrawnControls program("late 500");
    test::TempFile rules("rules");
    test::WriteWholeFile(rules.path, "/title " + hung.Title() + " /role pushbutton /name save /invoke\n/title " +
                                         program.Title() + " /role pushbutton /name Late /invoke\n");
    const auto run = RunConsoleProgram(test::QvlistCommand("/rules " + Quoted(rules.path) + " /for 4 /csv"));
    EXPECT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_EQ(Results(run.out, "2", "done"), 1u) << run.out;
    EXPECT_EQ(Results(run.out, "1", "done"), 0u) << run.out;
    EXPECT_EQ(program.Next(), "late");
    EXPECT_EQ(program.Next(), "pressed Late");
    // Its walk given up, not waited for: well before the program answers again (120 s).
    EXPECT_LT(run.lifetimeMs, 30000);
}

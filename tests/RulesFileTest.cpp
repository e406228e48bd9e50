// qvlist /rules FILE, the real exe: the file as a user writes it, a file
// with a fault refused whole, and the one copy running in the background.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <thread>
#include <vector>

#include "ConsoleRun.h"
#include "QvlistSupport.h"
#include "ScriptedWindows.h"
#include "TestWindows.h"

using test::Hex;
using test::UniqueName;

namespace {

using Script = test::ScriptedWindows;

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

test::RunResult Qvlist(const std::string& switches, DWORD timeoutMs = 60000) {
    return test::RunConsoleProgram(test::QvlistCommand(switches), test::Capture::Pipe, timeoutMs);
}

bool Eventually(bool (*done)(HWND), HWND window, DWORD limitMs = 15000) {
    for (DWORD waited = 0; waited < limitMs; waited += 50) {
        if (done(window)) return true;
        Sleep(50);
    }
    return done(window);
}

bool Gone(HWND window) { return !IsWindow(window); }

// Each rule on its own windows, once, its line number on its lines; a BOM,
// CR LF, comments, empty lines and quoted words read as a user means them.
TEST(RulesFile, EveryRuleActsOnItsWindowsWithItsLineNumber) {
    const std::string a = UniqueName("QvRuleA"), b = UniqueName("QvRuleB"), c = UniqueName("QvRuleC");
    Script script;
    const HWND nag = script.Open(a, "nag");
    const HWND exact = script.Open(b, "two words");
    const HWND spared = script.Open(b, "two words and more");
    const HWND twice = script.Open(c, "twice");
    script.Do("show 3");
    test::TempFile rules("rules");
    test::WriteWholeFile(rules.path, "\xEF\xBB\xBF# closes the nag\r\n"
                                     "/class " + a + " /close\r\n"
                                     "\r\n"
                                     "   # two rules on one window\r\n"
                                     "/class " + b + " /title \"two words\" /exact /close\r\n"
                                     "-CLASS " + c + " /minimize\r\n"
                                     "/class " + c + " /topmost on\r\n");
    const test::RunResult run = Qvlist("/rules " + Quoted(rules.path) + " /for 4 /csv");
    ASSERT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_EQ(run.err, "");
    std::vector<std::vector<std::string>> records = test::ParseCsv(run.out);
    ASSERT_GE(records.size(), 1u);
    EXPECT_EQ(records[0], (std::vector<std::string>{"time", "rule", "action", "result", "handle", "pid", "image",
                                                     "class", "title", "reason"}));
    records.erase(records.begin());
    std::vector<std::string> seen;
    for (const auto& r : records) {
        ASSERT_EQ(r.size(), 10u);
        EXPECT_EQ(r[3], "done") << r[1] << " " << r[9];
        seen.push_back(r[1] + " " + r[2] + " " + r[4]);
    }
    std::sort(seen.begin(), seen.end());
    std::vector<std::string> expected{"2 close " + Hex(nag), "5 close " + Hex(exact), "6 minimize " + Hex(twice),
                                      "7 topmost " + Hex(twice)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(IsWindow(nag));
    EXPECT_FALSE(IsWindow(exact));
    EXPECT_TRUE(IsWindow(spared));
    EXPECT_TRUE(IsIconic(twice));
    EXPECT_TRUE(GetWindowLongW(twice, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

// The bytes of Windows PowerShell's > (UTF-16LE) for ASCII text; a BOM given as its two bytes stays as it is.
std::string Utf16(const std::string& text) {
    std::string bytes = text.compare(0, 2, "\xFF\xFE") == 0 ? "\xFF\xFE" : "";
    for (std::size_t i = bytes.size(); i < text.size(); ++i) bytes.append(1, text[i]).append(1, '\0');
    return bytes;
}

struct BadFile {
    const char* label;
    std::string text;  // CLASS stands for the class of a window a good rule would close
    DWORD exitCode;
    const char* said;  // after the file's name
};

// A fault anywhere is told with its line, and no rule runs, not even the
// good ones before it.
TEST(RulesFile, AFileWithAFaultDoesNothing) {
    const std::string cls = UniqueName("QvRuleBad");
    Script script;
    const HWND window = script.Open(cls, "left alone");
    const std::string good = "/class CLASS /close\n";
    const BadFile cases[] = {
        {"unknown switch", good + "/class CLASS /frobnicate\n", 2, " line 2: unknown switch \"/frobnicate\""},
        {"no selection", good + "# then\n/close\n", 2, " line 3: an action needs a selection: \"/close\""},
        {"two actions", good + "/class CLASS /close /minimize\n", 2, " line 2: one action at a time: \"/minimize\""},
        {"missing value", good + "/class CLASS /close\r\n/class CLASS /move\r\n", 2,
         " line 3: a value must follow \"/move\""},
        {"no action", good + "/class CLASS\n", 2, " line 2: a rule needs an action"},
        {"a switch of the run", good + "/class CLASS /close /for 5\n", 2,
         " line 2: not in a rule, only on the command line: \"/for\""},
        {"the watch itself", good + "/watch /class CLASS /close\n", 2,
         " line 2: not in a rule, only on the command line: \"/watch\""},
        {"not UTF-8", good + "/title \"\xFF\" /close\n", 2, " line 2: not UTF-8"},
        {"a CR alone", good + "/class CLASS /close\r/class CLASS /hide\n", 2, " line 2: a CR without its LF"},
        {"a CR alone at the end", good + "/class CLASS /hide\r", 2, " line 2: a CR without its LF"},
        {"a NUL byte", good + "/class CLASS" + std::string(1, '\0') + " /hide\n", 2, " line 2: a NUL byte"},
        {"UTF-16", Utf16("\xFF\xFE" + good), 2, ": UTF-16: save it as UTF-8"},
        {"UTF-16 without its BOM", Utf16(good), 2, ": UTF-16: save it as UTF-8"},
        {"a timeout no wait can take", good + "/class CLASS /close /timeout 4294967.295\n", 2,
         " line 2: /timeout needs at most 4294967 seconds (49 days), not \"4294967.295\""},
        {"pointing", good + "/pointer /close\n", 2, " line 2: not with an action in a watch: \"a window pointed at\""},
        {"no rules", "# nothing yet\n\n", 2, ": no rules in it"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.label);
        std::string text = c.text;
        for (std::size_t at; (at = text.find("CLASS")) != std::string::npos;) text.replace(at, 5, cls);
        test::TempFile rules("rules");
        test::WriteWholeFile(rules.path, text);
        const test::RunResult run = Qvlist("/rules " + Quoted(rules.path) + " /for 2");
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "qvlist: " + rules.path + c.said + "\r\n");
        EXPECT_TRUE(IsWindow(window));
    }
    test::TempFile missing("missing");
    const test::RunResult run = Qvlist("/rules " + Quoted(missing.path));
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_NE(run.err.find("qvlist: reading the rules file " + missing.path + " failed: error 2"), std::string::npos)
        << run.err;
    EXPECT_TRUE(IsWindow(window));
}

// A frame with a box in it, "Editor" and "text", shown, whose program then hangs.
HWND OpenHung(Script& hung, const std::string& frameClass, const std::string& boxClass) {
    const HWND frame = hung.Open(frameClass, "Editor");
    hung.Open(boxClass, "text");
    hung.Do("adopt 1 " + std::to_string(reinterpret_cast<UINT_PTR>(frame)));
    for (const char* command : {"show 0", "show 1", "hang"}) hung.Do(command);
    return frame;
}

// Keys go one window at a time, but never on the watch's own time: keys
// for a hung program hold up no other rule's window. Keys queued behind
// them are not pressed once their own time is up, nor once the watch is
// told to stop; the keys under way end at their time, with their line.
TEST(RulesFile, KeysForAHungProgramHoldNoOtherRuleUp) {
    const struct {
        const char* label;
        const char* run;     // the run's time
        const char* queued;  // the queued keys' own
        const char* why;     // on the queued keys' line
    } cases[] = {
        {"their time up", "/for 12", "2", "not done within 2 seconds: after 0 of 3 chords pressed"},
        {"the watch stopped", "/for 5", "30", "not started: the watch was stopped first"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string frameClass = UniqueName("QvFrame"), controlClass = UniqueName("QvBox"),
                          other = UniqueName("QvOther"), queued = UniqueName("QvQueued");
        Script hung;
        OpenHung(hung, frameClass, controlClass);
        test::TempFile rules("rules");
        test::WriteWholeFile(rules.path, "/class " + frameClass + " /control " + controlClass + "1 /keys Ctrl+End /timeout 8\n"
                                         "/class " + other + " /close\n"
                                         "/class " + queued + " /keys \"a b c\" /timeout " + c.queued + "\n");
        Script script;
        HWND opened = nullptr, waiting = nullptr;
        const test::RunResult run = test::RunConsoleProgram(
            test::QvlistCommand("/rules " + Quoted(rules.path) + " " + c.run + " /csv"), test::Capture::Pipe, 60000,
            [&] {
                Sleep(1500);  // the keys are under way by then
                opened = script.Open(other, "opened beside");
                script.Do("show 0");
                waiting = script.Open(queued, "queued behind");
                script.Do("show 1");
            });
        hung.Kill();
        ASSERT_EQ(run.exitCode, 0u) << run.err;
        auto records = test::ParseCsv(run.out);
        ASSERT_EQ(records.size(), 4u) << run.out;
        EXPECT_EQ(records[1][1], "2") << "the hung program's keys held the other rule up";
        EXPECT_EQ(records[1][3], "done");
        EXPECT_EQ(records[1][4], Hex(opened));
        // The queued keys' line comes with the keys they waited for, at their end.
        std::sort(records.begin() + 2, records.end(), [](const auto& a, const auto& b) { return a[1] < b[1]; });
        EXPECT_EQ(records[2][1], "1");
        EXPECT_EQ(records[2][2], "keys");
        EXPECT_EQ(records[2][3], "failed");
        EXPECT_NE(records[2][9].find("8 seconds"), std::string::npos) << records[2][9];
        EXPECT_EQ(records[3][1], "3");
        EXPECT_EQ(records[3][3], "failed");
        EXPECT_EQ(records[3][4], Hex(waiting));
        EXPECT_EQ(records[3][9], c.why);
        EXPECT_NE(GetForegroundWindow(), waiting) << "brought in front after its time";
    }
}

// A thread that did not answer in time is remembered across rules and
// windows: a slow program's three frames, each with its control, looked
// into by two rules, are asked one text in the run, not one a frame, rule
// and look.
TEST(RulesFile, ASlowProgramIsAskedOnceForAllItsFramesAndRules) {
    const std::string frameClass = UniqueName("QvFrame"), controlClass = UniqueName("QvButton");
    Script slow;
    for (int i = 0; i < 3; ++i) {
        const HWND frame = slow.Open(frameClass, "Update available");
        slow.Open(controlClass, "Later");
        const std::string control = std::to_string(2 * i + 1);
        slow.Do("adopt " + control + " " + std::to_string(reinterpret_cast<UINT_PTR>(frame)));
        for (const std::string& shown : {std::to_string(2 * i), control}) slow.Do("show " + shown);
    }
    const unsigned long before = slow.TextsAsked();
    test::TempFile rules("rules");
    test::WriteWholeFile(rules.path, "/class " + frameClass + " /controltext Later /click\n"
                                     "/class " + frameClass + " /controltext Later /settext Sooner\n");
    slow.Do("slowtext 400");  // later than a look waits, and taking each question
    const test::RunResult run = Qvlist("/rules " + Quoted(rules.path) + " /for 3 /csv");
    ASSERT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_EQ(slow.TextsAsked() - before, 1u);
}

// The command line of a rules run says only how it runs: anything else is
// refused before the file is read, with the usage.
TEST(RulesFile, TheCommandLineTakesOnlyTheRunsSwitches) {
    test::TempFile rules("rules");
    test::WriteWholeFile(rules.path, "/class QvNone /close\n");
    const std::string file = Quoted(rules.path);
    const struct {
        std::string switches;
        const char* said;
    } cases[] = {
        {"/rules " + file + " /close", "with /rules, each rule is a line of its file: \"/close\""},
        {"/rules " + file + " /title x", "with /rules, each rule is a line of its file: \"/title\""},
        {"/rules " + file + " /watch", "with /rules, each rule is a line of its file: \"/watch\""},
        {"/rules " + file + " /timeout 3", "with /rules, each rule is a line of its file: \"/timeout\""},
        {"/rules " + file + " /stop /for 3", "/stop takes only /timeout: \"/for\""},
        {"/rules " + file + " /background /stop", "one at a time: \"/stop\""},
        // One wait of the platform: beyond it the milliseconds wrap to a moment, or to for ever.
        {"/rules " + file + " /stop /timeout 4294968", "/timeout needs at most 4294967 seconds (49 days), not \"4294968\""},
        {"/rules " + file + " /stop /timeout 4294967.295", "/timeout needs at most 4294967 seconds"},
        {"/rules " + file + " /csv /json", "one format at a time: \"/json\""},
        {"/rules", "a value must follow \"/rules\""},
        {"/background /title x /close", "only with /rules: \"/background\""},
        {"/stop", "only with /rules: \"/stop\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.switches);
        const test::RunResult run = Qvlist(c.switches);
        test::ExpectRefused(run);
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    }
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char ch) { return std::toupper(ch); });
    return text;
}

// Started in the background it returns once its copy runs and goes on
// acting; of three started at once one copy runs the file and only its
// starter says so; the same file (however written) gets no second copy;
// /stop waits until the copy has ended with its last line written.
TEST(RulesFile, OneCopyRunsAFileInTheBackgroundUntilStopped) {
    const std::string cls = UniqueName("QvRuleBack"), frameClass = UniqueName("QvBackHung"),
                      boxClass = UniqueName("QvBackBox");
    // Keys for a hung program, under way when the copy is asked to stop, hold its end up until their timeout.
    Script hung;
    const HWND stuck = OpenHung(hung, frameClass, boxClass);
    test::TempFile rules("rules"), out("out");
    test::WriteWholeFile(rules.path, "/class " + cls + " /close\n"
                                     "/class " + frameClass + " /control " + boxClass + "1 /keys Ctrl+End /timeout 20\n");
    const std::string start = "/rules " + Quoted(rules.path) + " /background /out " + Quoted(out.path);
    std::vector<test::RunResult> starts(3);
    std::vector<std::thread> starters;
    for (test::RunResult& r : starts)
        starters.emplace_back([&r, &start] {
            try {
                r = Qvlist(start);
            } catch (const std::exception& e) {
                r.exitCode = 99;
                r.err = e.what();
            }
        });
    for (std::thread& t : starters) t.join();
    const std::string said = "run in the background, process ";
    DWORD copyId = 0;
    int told = 0;
    for (const test::RunResult& r : starts) {
        const std::size_t at = r.out.find(said);
        if (r.exitCode != 0) {
            EXPECT_EQ(r.exitCode, 1u) << r.err;
            EXPECT_EQ(r.out, "");
            EXPECT_NE(r.err.find("runs the rules of"), std::string::npos) << r.err;
            continue;
        }
        ++told;
        ASSERT_NE(at, std::string::npos) << r.out;
        copyId = std::stoul(r.out.substr(at + said.size()));
    }
    ASSERT_EQ(told, 1) << "more than one start said its copy runs the rules";
    HANDLE copy = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, copyId);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(WaitForSingleObject(copy, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "the copy named is not the one running";

    Script script;
    const HWND window = script.Open(cls, "opened later");
    script.Do("show 0");
    EXPECT_TRUE(Eventually(Gone, window)) << "the copy did not act";

    for (const std::string& again : {Quoted(Upper(rules.path)), Quoted(rules.path) + " /background"}) {
        const test::RunResult second = Qvlist("/rules " + again + " /for 1");
        EXPECT_EQ(second.exitCode, 1u) << again;
        EXPECT_NE(second.err.find("runs the rules of"), std::string::npos) << second.err;
    }

    const test::RunResult early = Qvlist("/rules " + Quoted(rules.path) + " /stop /timeout 1");
    EXPECT_EQ(early.exitCode, 5u) << "/stop did not wait for the keys under way";
    EXPECT_NE(early.err.find("did not stop within the timeout"), std::string::npos) << early.err;
    const test::RunResult stop = Qvlist("/rules " + Quoted(rules.path) + " /stop /timeout 60", 90000);
    EXPECT_EQ(stop.exitCode, 0u) << stop.err;
    // Read at once: /stop returns once the copy has written its last line.
    const std::string lines = test::ReadWholeFile(out.path);
    const std::vector<std::string> parts{" 1 close done " + Hex(window) + " ", "opened later : " + cls,
                                         " 2 keys failed " + Hex(stuck) + " "};
    for (const std::string& part : parts) EXPECT_NE(lines.find(part), std::string::npos) << lines;
    // It gives its claim up a moment before its process ends.
    EXPECT_EQ(WaitForSingleObject(copy, 15000), static_cast<DWORD>(WAIT_OBJECT_0)) << "stopped, yet running";
    DWORD code = 99;
    GetExitCodeProcess(copy, &code);
    EXPECT_EQ(code, 0u);
    CloseHandle(copy);
    hung.Kill();

    const test::RunResult none = Qvlist("/rules " + Quoted(rules.path) + " /stop");
    EXPECT_EQ(none.exitCode, 3u);
    EXPECT_NE(none.err.find("no copy of qvlist runs the rules of"), std::string::npos) << none.err;
}

// A copy that cannot use its /out tells its starter why, and the start
// exits as the run in the foreground would, leaving no copy behind.
TEST(RulesFile, ACopyThatCannotStartSaysWhyThroughItsStarter) {
    test::TempFile rules("rules"), other("other"), missing("missing");
    test::WriteWholeFile(rules.path, "/class QvNone /close\n");
    test::WriteWholeFile(other.path, "time,event,handle,pid,image,class,title\r\n");
    const struct {
        std::string out;
        const char* said;
    } cases[] = {
        {Quoted(other.path) + " /csv", "its first line is not the header"},
        {Quoted(missing.path + "\\rules.log"), "opening "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out);
        const test::RunResult front = Qvlist("/rules " + Quoted(rules.path) + " /for 1 /out " + c.out);
        EXPECT_EQ(front.exitCode, 1u) << front.err;
        EXPECT_NE(front.err.find(c.said), std::string::npos) << front.err;
        const test::RunResult back = Qvlist("/rules " + Quoted(rules.path) + " /background /out " + c.out);
        EXPECT_EQ(back.exitCode, front.exitCode) << back.out;
        EXPECT_EQ(back.err, front.err);
        EXPECT_EQ(back.out, "");
        EXPECT_EQ(Qvlist("/rules " + Quoted(rules.path) + " /stop").exitCode, 3u) << "a copy was left running";
    }
}

}  // namespace

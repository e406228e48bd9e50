// The watch that acts, the real qvlist.exe, against real message boxes,
// dialogs and windows of prompt_schedule: which button answered each box,
// how often each window was asked to close, from the helper's own record.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "ConsoleRun.h"
#include "QvlistSupport.h"
#include "TestWindows.h"

using test::Hex;
using test::UniqueName;

namespace {

using Record = std::vector<std::string>;
const Record kWatchHeader = {"time", "action", "result", "handle", "pid", "image", "class", "title", "reason"};
const Record kRulesHeader = {"time", "rule", "action", "result", "handle", "pid", "image", "class", "title", "reason"};

// prompt_schedule: schedule lines in, its record read back a line at a time,
// each line as its words after the time: event, name, the rest.
class Prompts {
public:
    Prompts() : child_("\"" + drive::ExeBesideThis("prompt_schedule.exe") + "\"") {}
    // The record, to tell what went wrong.
    ~Prompts() {
        if (!::testing::Test::HasFailure()) return;
        std::string text;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            text += times_[i];
            for (const std::string& word : lines_[i]) text += " " + word;
            text += "\n";
        }
        std::printf("prompt_schedule's record:\n%s", text.c_str());
    }

    // "at MS WHAT", as the helper reads it.
    void At(DWORD ms, const std::string& what) { child_.Write("at " + std::to_string(ms) + " " + what + "\n"); }

    // The first line of that event about that name, waited for; throws when
    // none comes within timeoutMs.
    Record WaitFor(const std::string& event, const std::string& name, DWORD timeoutMs = 20000) {
        const DWORD start = GetTickCount();
        for (std::size_t i = 0;; ++i) {
            while (i >= lines_.size()) {
                const DWORD spent = GetTickCount() - start;
                if (spent >= timeoutMs)
                    throw std::runtime_error("no \"" + event + " " + name + "\" from prompt_schedule");
                Take(timeoutMs - spent);
            }
            if (lines_[i].size() >= 2 && lines_[i][0] == event && lines_[i][1] == name) return lines_[i];
        }
    }

    HWND Opened(const std::string& name) {
        const Record r = WaitFor("open", name);
        return reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::stoull(r.at(2))));
    }

    // Ends the helper, its record read to the end; for Count and Answers after.
    void Finish() {
        child_.CloseInput();
        while (lines_.empty() || lines_.back() != Record{"end"}) Take(20000);
        child_.Wait(20000);
    }

    // Lines of that event about that name, each line's words after the name.
    std::vector<Record> Lines(const std::string& event, const std::string& name) const {
        std::vector<Record> found;
        for (const Record& r : lines_)
            if (r.size() >= 2 && r[0] == event && r[1] == name) found.emplace_back(r.begin() + 2, r.end());
        return found;
    }
    // The buttons that answered the box, in order: one at most.
    std::vector<std::string> Answers(const std::string& name) const {
        std::vector<std::string> ids;
        for (const Record& r : Lines("answer", name)) ids.push_back(r.at(0));
        return ids;
    }
    std::size_t Asked(const std::string& name) const { return Lines("asked", name).size(); }
    // Where the line lies in the record, for which came first.
    std::size_t Place(const std::string& event, const std::string& name) const {
        for (std::size_t i = 0; i < lines_.size(); ++i)
            if (lines_[i].size() >= 2 && lines_[i][0] == event && lines_[i][1] == name) return i;
        return lines_.size();
    }

private:
    void Take(DWORD timeoutMs) {
        const std::string line = child_.ReadLine(timeoutMs);
        std::istringstream words(line);
        std::string time, word;
        words >> time;
        Record r;
        while (words >> word) r.push_back(word);
        if (!r.empty() && r[0] == "bad") ADD_FAILURE() << "prompt_schedule: " << line;
        lines_.push_back(r);
        times_.push_back(time);
    }

    drive::ChildProcess child_;
    std::vector<Record> lines_;
    std::vector<std::string> times_;
};

// qvlist /csv that acts, read one record at a time.
class Actor {
public:
    Actor(const std::string& switches, const Record& header) : child_(test::QvlistCommand(switches + " /csv")) {
        if (Next(30000) != header) throw std::runtime_error("no header");
    }
    ~Actor() { TerminateProcess(child_.Process(), 0); }

    // The next record; throws when none comes within timeoutMs.
    Record Next(DWORD timeoutMs = 20000) {
        return test::NextCsvRecord(child_, timeoutMs);
    }
    // The next count records, by the window's handle (the column given);
    // a handle twice is a failure.
    std::map<std::string, Record> ByHandle(int count, std::size_t handleColumn, DWORD timeoutMs = 20000) {
        std::map<std::string, Record> records;
        for (int i = 0; i < count; ++i) {
            const Record r = Next(timeoutMs);
            EXPECT_EQ(records.count(r.at(handleColumn)), 0u) << "acted twice on " << r.at(handleColumn);
            records[r.at(handleColumn)] = r;
        }
        return records;
    }
    // No record within timeoutMs, from a watch still running.
    void ExpectQuiet(DWORD timeoutMs) {
        try {
            const Record r = Next(timeoutMs);
            std::string text;
            for (const std::string& field : r) text += field + ",";
            ADD_FAILURE() << "one more: " << text;
        } catch (const std::runtime_error&) {
            EXPECT_EQ(WaitForSingleObject(child_.Process(), 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "the watch ended";
        }
    }

private:
    drive::ChildProcess child_;
};

// A box's OK, picked by its ClassNN or its text, is clicked once on each box
// of the title, open before the watch or after; a box of another title keeps
// its buttons. By ClassNN the first button of a Yes/No box is Yes; by text
// such a box has no OK and is left as it is, without a line while it is open.
TEST(Prompts, EachBoxOfTheTitleIsAnsweredOnceByItsOk) {
    const struct {
        const char* control;
        bool yesClicked;
    } cases[] = {{"/control Button1", true}, {"/controltext OK", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        const std::string title = UniqueName("Update ready");
        Prompts p;
        p.At(0, "box first okcancel\t" + title + "\tA new version is ready.");
        p.At(0, "box spared okcancel\t" + UniqueName("Backup ready") + "\tA new version is ready.");
        const HWND first = p.Opened("first");
        p.Opened("spared");
        Actor actor("/watch /class #32770 /title \"" + title + "\" " + c.control + " /click /interval 50 /timeout 3",
                    kWatchHeader);
        p.At(300, "box second okcancel\t" + title + "\tAnother new version.");
        p.At(900, "box question yesno\t" + title + "\tInstall it now?");
        const HWND second = p.Opened("second"), question = p.Opened("question");
        auto records = actor.ByHandle(c.yesClicked ? 3 : 2, 3);
        for (const HWND box : {first, second}) {
            ASSERT_EQ(records.count(Hex(box)), 1u);
            const Record& r = records[Hex(box)];
            EXPECT_EQ(r[1], "click");
            EXPECT_EQ(r[2], "done");
            EXPECT_EQ(r[5], "prompt_schedule.exe");
            EXPECT_EQ(r[6], "#32770");
            EXPECT_EQ(r[7], title);
        }
        EXPECT_EQ(records.count(Hex(question)), c.yesClicked ? 1u : 0u);
        if (c.yesClicked) {
            EXPECT_EQ(records[Hex(question)][2], "done");
        }
        p.WaitFor("answer", "first");
        p.WaitFor("answer", "second");
        if (c.yesClicked) p.WaitFor("answer", "question");
        actor.ExpectQuiet(1500);
        p.Finish();
        EXPECT_EQ(p.Answers("first"), std::vector<std::string>{"IDOK"});
        EXPECT_EQ(p.Answers("second"), std::vector<std::string>{"IDOK"});
        EXPECT_EQ(p.Answers("question"), c.yesClicked ? std::vector<std::string>{"IDYES"} : std::vector<std::string>{});
        EXPECT_EQ(p.Answers("spared"), std::vector<std::string>{});
        for (const char* name : {"first", "second", "question", "spared"}) EXPECT_EQ(p.Asked(name), 0u) << name;
    }
}

// A dialog's button that comes seconds after its frame is clicked once it
// exists, even one that comes after the rule's timeout: the rule looks as
// long as the window lives.
TEST(Prompts, ALateButtonIsClickedOnceItExists) {
    const std::string title = UniqueName("Update available");
    Prompts p;
    p.At(0, "latebutton early 1500\t" + title);
    const HWND early = p.Opened("early");
    Actor actor("/watch /class #32770 /title \"" + title + "\" /controltext Later /click /interval 50 /timeout 10",
                kWatchHeader);
    p.At(200, "latebutton later 1500\t" + title);
    p.At(200, "latebutton tardy 14000\t" + title);
    const HWND later = p.Opened("later"), tardy = p.Opened("tardy");
    auto records = actor.ByHandle(3, 3, 30000);
    for (const HWND dialog : {early, later, tardy}) {
        ASSERT_EQ(records.count(Hex(dialog)), 1u);
        EXPECT_EQ(records[Hex(dialog)][2], "done");
    }
    p.WaitFor("answer", "tardy", 30000);
    actor.ExpectQuiet(1500);
    p.Finish();
    for (const char* name : {"early", "later", "tardy"}) {
        EXPECT_EQ(p.Answers(name), std::vector<std::string>{"LATER"}) << name;
        EXPECT_LT(p.Place("button", name), p.Place("answer", name)) << name;
    }
}

// A window that will not close is asked once, however long the watch runs
// and whatever changes in it; the one beside it closes. (Wine, with no
// window manager, takes 2 s to take a shown window down: a close's time of
// 6 s.)
TEST(Prompts, AWindowThatRefusesIsAskedToCloseOnce) {
    const std::string cls = UniqueName("QvNag");
    Prompts p;
    p.At(0, "refuser stubborn " + cls + "\tUnsaved changes");
    p.At(0, "window nag " + cls + "\tNag");
    const HWND stubborn = p.Opened("stubborn"), nag = p.Opened("nag");
    const test::RunResult run = test::RunConsoleProgram(
        test::QvlistCommand("/watch /class " + cls + " /close /interval 50 /timeout 6 /for 14 /csv"),
        test::Capture::Pipe, 60000, [&] {
            Sleep(8000);  // past the first close's time
            SetWindowTextW(stubborn, L"Unsaved changes*");
            ShowWindow(stubborn, SW_HIDE);
            ShowWindow(stubborn, SW_SHOWNOACTIVATE);
        });
    EXPECT_EQ(run.exitCode, 0u) << run.err;
    const auto records = test::ParseCsv(run.out);
    ASSERT_EQ(records.size(), 3u) << run.out;
    std::map<std::string, Record> byHandle;
    for (std::size_t i = 1; i < records.size(); ++i) byHandle[records[i][3]] = records[i];
    ASSERT_EQ(byHandle.count(Hex(stubborn)), 1u);
    EXPECT_EQ(byHandle[Hex(stubborn)][2], "failed");
    EXPECT_NE(byHandle[Hex(stubborn)][8].find("6 seconds"), std::string::npos) << byHandle[Hex(stubborn)][8];
    ASSERT_EQ(byHandle.count(Hex(nag)), 1u);
    EXPECT_EQ(byHandle[Hex(nag)][2], "done") << byHandle[Hex(nag)][8];
    EXPECT_TRUE(IsWindow(stubborn));
    p.Finish();
    EXPECT_EQ(p.Asked("stubborn"), 1u);
    EXPECT_EQ(p.Asked("nag"), 1u);
    EXPECT_EQ(p.Lines("destroyed", "nag").size(), 1u);
    EXPECT_EQ(p.Lines("destroyed", "stubborn").size(), 0u);
}

// A box whose program hangs costs only its own line, at the end of its
// time (/once: its control looked for within it); the boxes beside it, open
// before the watch or after, are answered meanwhile.
TEST(Prompts, AHungBoxHoldsNoOtherBoxUp) {
    const std::string title = UniqueName("Update ready");
    Prompts p;
    p.At(0, "box stuck hang okcancel\t" + title + "\tThis one hangs.");
    p.At(0, "box first okcancel\t" + title + "\tA new version is ready.");
    const HWND stuck = p.Opened("stuck");
    p.Opened("first");
    Actor actor("/watch /class #32770 /title \"" + title + "\" /controltext OK /click /once /interval 50 /timeout 15",
                kWatchHeader);
    p.At(300, "box second okcancel\t" + title + "\tAnother new version.");
    p.At(600, "box third okcancel\t" + title + "\tA third new version.");
    // Each answered well within the hung box's 15 seconds.
    for (const char* name : {"first", "second", "third"}) EXPECT_EQ(p.WaitFor("answer", name)[2], "IDOK") << name;
    auto records = actor.ByHandle(3, 3);
    for (const char* name : {"first", "second", "third"}) {
        const HWND box = p.Opened(name);
        ASSERT_EQ(records.count(Hex(box)), 1u) << name << ": the hung box held it up";
        EXPECT_EQ(records[Hex(box)][2], "done");
    }
    const Record r = actor.Next(40000);
    EXPECT_EQ(r[3], Hex(stuck));
    EXPECT_EQ(r[2], "nocontrol");
    EXPECT_NE(r[8].find("not read"), std::string::npos) << r[8];
    p.Finish();
    EXPECT_EQ(p.Answers("stuck"), std::vector<std::string>{});
    for (const char* name : {"first", "second", "third"}) EXPECT_EQ(p.Answers(name), std::vector<std::string>{"IDOK"});
}

// One rules file, a rule for each kind of prompt, against one schedule:
// each prompt answered as its rule says, once, its line number on its line;
// a hung program's window costs only its own line.
TEST(Prompts, OneRulesFileAnswersEachPromptByItsRule) {
    const std::string nagClass = UniqueName("QvNag"), stubbornClass = UniqueName("QvEditor");
    const std::string boxTitle = UniqueName("Update ready"), lateTitle = UniqueName("Update available");
    test::TempFile rules("prompts");
    test::WriteWholeFile(rules.path, "# the prompts of a morning\r\n"
                                     "\r\n"
                                     "/class " + nagClass + " /close\r\n"
                                     "/class #32770 /title \"" + boxTitle + "\" /controltext OK /click\r\n"
                                     "/class #32770 /title \"" + lateTitle + "\" /controltext Later /click"
                                     " /timeout 10\r\n"
                                     "/class " + stubbornClass + " /close /timeout 6\r\n");
    Prompts p;
    p.At(0, "window nag " + nagClass + "\tRegister now");
    p.At(0, "box ok okcancel\t" + boxTitle + "\tA new version is ready.");
    p.At(0, "refuser stubborn " + stubbornClass + "\tUnsaved changes");
    p.At(0, "box spared okcancel\t" + UniqueName("Backup ready") + "\tA new version is ready.");
    p.At(0, "window stuck hang " + nagClass + "\tRegister now");
    const HWND nag = p.Opened("nag"), ok = p.Opened("ok"), stubborn = p.Opened("stubborn"), stuck = p.Opened("stuck");
    p.Opened("spared");
    Actor actor("/rules \"" + rules.path + "\" /interval 50", kRulesHeader);
    p.At(300, "latebutton late 1500\t" + lateTitle);
    p.At(300, "box ok2 okcancel\t" + boxTitle + "\tAnother new version.");
    p.At(600, "window nag2 " + nagClass + "\tRegister now");
    const HWND late = p.Opened("late"), ok2 = p.Opened("ok2"), nag2 = p.Opened("nag2");
    auto records = actor.ByHandle(7, 4, 30000);
    const struct {
        HWND window;
        const char* rule;
        const char* action;
        const char* result;
    } expected[] = {{nag, "3", "close", "done"},     {nag2, "3", "close", "done"},
                    {ok, "4", "click", "done"},      {ok2, "4", "click", "done"},
                    {late, "5", "click", "done"},    {stubborn, "6", "close", "failed"},
                    {stuck, "3", "close", "failed"}};
    for (const auto& e : expected) {
        ASSERT_EQ(records.count(Hex(e.window)), 1u) << e.rule;
        const Record& r = records[Hex(e.window)];
        EXPECT_EQ(r[1], e.rule) << r[8];
        EXPECT_EQ(r[2], e.action) << r[8];
        EXPECT_EQ(r[3], e.result) << r[8] << ": " << r[9];
    }
    EXPECT_NE(records[Hex(stubborn)][9].find("6 seconds"), std::string::npos) << records[Hex(stubborn)][9];
    EXPECT_NE(records[Hex(stuck)][9].find("5 seconds"), std::string::npos) << records[Hex(stuck)][9];
    actor.ExpectQuiet(1500);
    p.Finish();
    for (const char* name : {"nag", "nag2"}) {
        EXPECT_EQ(p.Asked(name), 1u) << name;
        EXPECT_EQ(p.Lines("destroyed", name).size(), 1u) << name;
    }
    EXPECT_EQ(p.Asked("stubborn"), 1u);
    EXPECT_EQ(p.Lines("destroyed", "stubborn").size(), 0u);
    EXPECT_EQ(p.Answers("ok"), std::vector<std::string>{"IDOK"});
    EXPECT_EQ(p.Answers("ok2"), std::vector<std::string>{"IDOK"});
    EXPECT_EQ(p.Answers("late"), std::vector<std::string>{"LATER"});
    EXPECT_LT(p.Place("button", "late"), p.Place("answer", "late"));
    EXPECT_EQ(p.Answers("spared"), std::vector<std::string>{});
    for (const char* name : {"ok", "ok2", "late", "spared"}) EXPECT_EQ(p.Asked(name), 0u) << name;
}

}  // namespace

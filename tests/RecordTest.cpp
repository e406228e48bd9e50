// qvlist /record: a user's session, given as the X server's own input
// (xdotool, as a mouse and keyboard give it), on Wine's notepad and on a
// dialog from a template; the script it writes replayed by cmd on fresh
// copies opened elsewhere and at another size.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "ConsoleRun.h"
#include "ControlDialogProcess.h"
#include "DrawnControlsProcess.h"
#include "ProgramWindow.h"
#include "QvlistSupport.h"
#include "TestWindows.h"
#include "record/RecordedSteps.h"
#include "record/ScriptText.h"

namespace {

using test::Eventually;

// What no shell may act on: every value that holds them goes to the script.
const std::string kHostile = "\" & | < > ^ % ! $ `";

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// xdotool on this display, as a Unix program started from Wine; Wine gives
// no handle to wait on for it, so its last command leaves a mark.
void Xdotool(const std::string& arguments) {
    const std::string mark = "qv_record_done_" + std::to_string(GetCurrentProcessId());
    const std::string markPath = "Z:\\tmp\\" + mark;
    DeleteFileA(markPath.c_str());
    std::string line = "xdotool " + arguments + " exec --sync touch /tmp/" + mark;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    ASSERT_TRUE(CreateProcessA("Z:\\usr\\bin\\xdotool", &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                               &process))
        << "xdotool " << GetLastError();
    if (process.hThread) CloseHandle(process.hThread);
    if (process.hProcess) CloseHandle(process.hProcess);
    ASSERT_TRUE(Eventually([&] { return GetFileAttributesA(markPath.c_str()) != INVALID_FILE_ATTRIBUTES; }))
        << "xdotool " << arguments;
    DeleteFileA(markPath.c_str());
}

// Typed from a file, so no command line changes the text on its way.
void Type(const std::string& text) {
    const std::string name = "qv_record_" + std::to_string(GetCurrentProcessId()) + ".txt";
    test::WriteWholeFile("Z:\\tmp\\" + name, text);
    Xdotool("type --delay 40 --terminator END --file /tmp/" + name + " END");
    DeleteFileA(("Z:\\tmp\\" + name).c_str());
}

void ClickOn(HWND window) {
    RECT r = {};
    ASSERT_TRUE(GetWindowRect(window, &r));
    Xdotool("mousemove " + std::to_string((r.left + r.right) / 2) + " " + std::to_string((r.top + r.bottom) / 2) +
            " click 1");
}

// Pause over a window's client area: elsewhere (a bare X background, even
// a title bar here) no program of Wine's sees keys.
void PressPause(HWND over) {
    RECT r = {};
    ASSERT_TRUE(GetClientRect(over, &r));
    POINT centre = {r.right / 2, r.bottom / 2};
    ASSERT_TRUE(ClientToScreen(over, &centre));
    Xdotool("mousemove " + std::to_string(centre.x) + " " + std::to_string(centre.y) + " key Pause");
}

std::string Folder() {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + test::UniqueName("qvrec");
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string QvlistFolder() {
    std::string exe = test::QvlistCommand("");
    exe = exe.substr(1, exe.find('"', 1) - 1);
    return exe.substr(0, exe.find_last_of('\\'));
}

// qvlist /record, its standard error read as lines; ready once it says how
// to end it, which it says once its hooks see every press.
class Recorder {
public:
    explicit Recorder(const std::string& switches)
        : child_([&](HANDLE in, HANDLE out, HANDLE) { return drive::StartProcess(test::QvlistCommand(switches), in, out, out); }) {
        const std::string said = child_.ReadLine(30000);
        EXPECT_NE(said.find("Pause"), std::string::npos) << said;
    }
    // Ended by Pause over that window: its exit code and what it said since.
    DWORD Stop(HWND over) {
        PressPause(over);
        const auto read = [&] {
            try {
                for (;;) said_ += child_.ReadLine(100) + "\n";
            } catch (const std::exception&) {
            }
        };
        DWORD code = 0;
        try {
            code = child_.Wait(30000);
        } catch (const std::exception&) {
            read();
            throw std::runtime_error("the recorder did not end on Pause; it said:\n" + said_);
        }
        read();
        return code;
    }
    const std::string& Said() const { return said_; }

private:
    drive::ChildProcess child_;
    std::string said_;
};

// The script run as a user runs it, qvlist on the path, variables set.
test::RunResult Replay(const std::string& script, const std::vector<std::pair<std::string, std::string>>& variables = {}) {
    char path[32767] = {};
    GetEnvironmentVariableA("PATH", path, sizeof path);
    const std::string old = path;
    SetEnvironmentVariableA("PATH", (QvlistFolder() + ";" + old).c_str());
    for (const auto& v : variables) SetEnvironmentVariableA(v.first.c_str(), v.second.c_str());
    test::RunResult run = test::RunConsoleProgram("cmd /c " + Quoted(script), test::Capture::Pipe, 120000);
    SetEnvironmentVariableA("PATH", old.c_str());
    for (const auto& v : variables) SetEnvironmentVariableA(v.first.c_str(), nullptr);
    return run;
}

// A loaded machine's time for a program's window to show.
HWND TopWindow(DWORD process, const char* className) { return drive::WaitForWindow(process, className, 30000); }

struct TextSearch {
    std::wstring text;
    HWND found;
};

BOOL CALLBACK HasText(HWND w, LPARAM p) {
    auto* s = reinterpret_cast<TextSearch*>(p);
    if (!IsWindowVisible(w) || test::PlatformText(w) != s->text) return TRUE;
    s->found = w;
    return FALSE;
}

HWND ChildWithText(HWND parent, const std::wstring& text) {
    TextSearch search{text, nullptr};
    EnumChildWindows(parent, HasText, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The file as its program wrote it: it may exist a moment before it can be
// read, while the program still holds it open.
bool ReadsAs(const std::string& path, const std::string& expected) {
    try {
        return test::ReadWholeFile(path) == expected;
    } catch (const std::exception&) {
        return false;
    }
}

struct Notepad {
    drive::ChildProcess process{"notepad.exe"};
    HWND window = TopWindow(process.Id(), "Notepad");
    HWND Edit() const { return FindWindowExA(window, nullptr, "Edit", nullptr); }
};

TEST(Record, NotepadSessionReplaysOnAFreshCopyElsewhere) {
    const std::string folder = Folder();
    const std::string script = folder + "\\notepad.cmd";
    // The replay's folder is this one: a command the text breaks out to
    // leaves its file here.
    const std::string canary = "ran_notepad.txt";
    // A file name may hold these; the text typed holds them all and a command.
    const std::string saved = folder + "\\a&b^c%d!e$f`g.txt";
    const std::string typed = "say " + kHostile + " & echo ran>" + canary + " & rem";
    // Names repeat from run to run: nothing an earlier one left counts.
    DeleteFileA(saved.c_str());
    DeleteFileA(canary.c_str());
    std::string contents;
    {
        Notepad notepad;
        Recorder recorder("/record " + Quoted(script));
        ClickOn(notepad.Edit());
        Type(typed);
        Xdotool("key Return");
        // The user sees the line break before typing on.
        ASSERT_TRUE(Eventually([&] { return test::PlatformText(notepad.Edit()).find(L"\r\n") != std::wstring::npos; }));
        Type("second line");
        Xdotool("key ctrl+s");
        const HWND saveAs = TopWindow(notepad.process.Id(), "#32770");
        Type(saved);
        const HWND save = ChildWithText(saveAs, L"&Save") ? ChildWithText(saveAs, L"&Save") : ChildWithText(saveAs, L"Save");
        ASSERT_TRUE(save);
        ClickOn(save);
        contents = typed + "\r\nsecond line";
        ASSERT_TRUE(Eventually([&] { return ReadsAs(saved, contents); }));
        ASSERT_EQ(recorder.Stop(notepad.window), 0u) << recorder.Said();
        ASSERT_TRUE(DeleteFileA(saved.c_str()));
    }
    const std::string text = test::ReadWholeFile(script);
    // Save's id (1) is shared in Wine's box: its ClassNN, confirmed by its text.
    EXPECT_NE(text.find("/control \"Button2\" /controltext \"&Save\" /click"), std::string::npos) << text;
    EXPECT_NE(text.find("/keys \"Ctrl+S\""), std::string::npos) << text;
    EXPECT_EQ(text.find(typed), std::string::npos) << text;
    // Both lines one text, typed in order; its quote and % only in hex.
    EXPECT_NE(text.find("/control \"Edit1\" /sendhex " + test::HexBytes(typed + "\r\nsecond line") + "\r\n"),
              std::string::npos)
        << text;

    Notepad fresh;
    ASSERT_TRUE(SetWindowPos(fresh.window, nullptr, 300, 260, 520, 380, SWP_NOZORDER | SWP_NOACTIVATE));
    EXPECT_EQ(WaitForInputIdle(fresh.process.Process(), 30000), 0u);
    const test::RunResult run = Replay(script);
    EXPECT_EQ(run.exitCode, 0u) << run.out << run.err << text;
    EXPECT_TRUE(Eventually([&] { return ReadsAs(saved, contents); })) << text;
    EXPECT_FALSE(Exists(canary));
}

// The dialog of tests/AnswerDialog.cpp, its title and check box text given.
struct AnswerDialog {
    drive::ChildProcess process;
    HWND window = nullptr;
    AnswerDialog(const std::string& title, const std::string& check, int x, int y, int w, int h)
        : process("\"" + drive::ExeBesideThis("answer_dialog.exe") + "\" " + test::HexBytes(title) + " " +
                  test::HexBytes(check) + " " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) +
                  " " + std::to_string(h)) {
        std::istringstream ready(process.ReadLine(30000));
        std::string word;
        unsigned long long handle = 0;
        if (!(ready >> word >> handle) || word != "ready") throw std::runtime_error("answer_dialog did not start");
        window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(handle));
    }
    HWND Item(int id) const { return GetDlgItem(window, id); }
};

TEST(Record, DialogAnswersReplayWithThePasswordFromTheEnvironmentOnly) {
    const std::string folder = Folder();
    const std::string script = folder + "\\answers.cmd";
    const std::string canary = folder + "\\ran.txt";
    const std::string title = "answers " + kHostile + " & echo ran>" + canary;
    const std::string check = "Subscribe " + kHostile;
    const std::string password = "p%c%t 50% & x\"y";
    DeleteFileA(canary.c_str());
    // Another of the same program and class: the title tells them apart.
    AnswerDialog decoy("answers of another", check, 700, 80, 420, 320);
    std::string answers;
    std::string said;
    {
        AnswerDialog dialog(title, check, 60, 60, 420, 320);
        Recorder recorder("/record " + Quoted(script) + " /steptimeout 3");
        ClickOn(dialog.Item(204));
        ClickOn(dialog.Item(203));
        ClickOn(dialog.Item(205));
        Type("Ann & Bob");
        ClickOn(dialog.Item(206));
        Type(password);
        ClickOn(dialog.Item(IDOK));
        answers = dialog.process.ReadLine(30000);
        ASSERT_EQ(answers, "answers check=1 radio=203 name=" + test::HexBytes("Ann & Bob") + " password=" +
                               test::HexBytes(password));
        ASSERT_EQ(recorder.Stop(dialog.window), 0u) << recorder.Said();
        said = recorder.Said();
    }
    EXPECT_NE(said.find("QV_SECRET_1"), std::string::npos) << said;
    const std::string text = test::ReadWholeFile(script);
    EXPECT_EQ(text.find(password), std::string::npos) << text;
    EXPECT_EQ(text.find(test::HexBytes(password)), std::string::npos) << text;
    EXPECT_NE(text.find("/settextenv QV_SECRET_1"), std::string::npos) << text;
    EXPECT_NE(text.find(" /titlehex " + test::HexBytes(title) + " /exact"), std::string::npos) << text;
    // The label shares the check box's id: its ClassNN and its text, which
    // no quoting carries.
    EXPECT_NE(text.find("/control \"Button4\" /controltexthex " + test::HexBytes(check) + " /click"), std::string::npos)
        << text;
    // The radio button, not the group box framing it.
    EXPECT_NE(text.find("/controlid 203 /controltext \"Large\" /click"), std::string::npos) << text;
    EXPECT_NE(text.find("/timeout 3 "), std::string::npos) << text;

    {
        AnswerDialog fresh(title, check, 500, 420, 480, 360);
        const test::RunResult run = Replay(script, {{"QV_SECRET_1", password}});
        EXPECT_EQ(run.exitCode, 0u) << run.out << run.err << text;
        EXPECT_EQ(fresh.process.ReadLine(30000), answers);
    }
    EXPECT_FALSE(Exists(canary));

    // No dialog comes: the first step waits its 3 s and stops the replay.
    const test::RunResult late = Replay(script, {{"QV_SECRET_1", password}});
    EXPECT_EQ(late.exitCode, 5u) << late.out << late.err;
}

// A left click at a point of a window's client area, as a user's mouse gives it.
void ClickAt(HWND window, int x, int y) {
    POINT at = {x, y};
    ASSERT_TRUE(ClientToScreen(window, &at));
    Xdotool("mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) + " click 1");
}

// The elements it draws, by their place in its client area
// (tests/DrawnControls.cpp): no control lies under them.
TEST(Record, DrawnElementsReplayByRoleAndName) {
    const std::string folder = Folder();
    const std::string script = folder + "\\drawn.cmd";
    const std::string canary = folder + "\\ran.txt";
    const std::string named = "Go " + kHostile + " & echo ran>" + canary;
    DeleteFileA(canary.c_str());
    const std::string title = test::UniqueName("QvDrawnRec");
    const std::string extra = "named " + test::HexBytes(named);
    {
        test::DrawnControls drawn(extra, title);
        Recorder recorder("/record " + Quoted(script));
        ClickAt(drawn.Window(), 60, 25);    // Save now
        ClickAt(drawn.Window(), 180, 25);   // Remember me
        ClickAt(drawn.Window(), 300, 25);   // Delete, disabled
        ClickAt(drawn.Window(), 480, 165);  // Red, in Options > Advanced, as one in Colours
        ClickAt(drawn.Window(), 220, 315);  // the hostile name
        ASSERT_EQ(recorder.Stop(drawn.Window()), 0u) << recorder.Said();
    }
    const std::string text = test::ReadWholeFile(script);
    EXPECT_NE(text.find("/role \"pushbutton\" /name \"Save now\" /invoke\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("/role \"checkbutton\" /name \"Remember me\" /invoke\r\n"), std::string::npos) << text;
    // Disabled, its default action refused: a click.
    EXPECT_NE(text.find("/role \"pushbutton\" /name \"Delete\" /click\r\n"), std::string::npos) << text;
    // Two of that role and name: the path tells it.
    EXPECT_NE(text.find("/role \"listitem\" /name \"Red\" /elementpath 6.1.2 /click\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("/role \"pushbutton\" /namehex " + test::HexBytes(named) + " /invoke\r\n"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("/activate"), std::string::npos) << text;

    test::DrawnControls fresh(extra, title);
    ASSERT_TRUE(SetWindowPos(fresh.Window(), nullptr, 420, 300, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE));
    const test::RunResult run = Replay(script);
    EXPECT_EQ(run.exitCode, 0u) << run.out << run.err << text;
    EXPECT_EQ(fresh.Next(), "pressed Save now");
    EXPECT_EQ(fresh.Next(), "checked Remember me");
    EXPECT_EQ(fresh.Next(), "pressed " + named);
    EXPECT_FALSE(Exists(canary));
}

// A click on a program that no longer answers: Wine's hooks see none (its
// thread takes the X server's input), so the press is handed to the steps
// as the hooks hand it. The step is the window's, said why, within the
// element's time.
TEST(Record, AClickInAProgramThatStopsAnsweringIsTheWindowsOwnStep) {
    test::DrawnControls hung("hang");
    test::RunConsoleProgram(test::QvlistCommand("/title " + hung.Title() + " /elements /depth 0 /timeout 1"));
    ASSERT_EQ(hung.Next(), "stopped answering");
    qvlist::InputEvent press;
    press.kind = qvlist::InputEvent::Kind::ButtonDown;
    press.point = {60, 25};
    ASSERT_TRUE(ClientToScreen(hung.Window(), &press.point));
    press.window = press.control = hung.Window();
    qvlist::RecordedSteps steps;
    const DWORD start = GetTickCount();
    steps.Take(press);
    EXPECT_LT(GetTickCount() - start, 30000u);
    const std::vector<qvlist::Step> written = steps.Finish();
    ASSERT_EQ(written.size(), 1u);
    ASSERT_EQ(written[0].action.size(), 1u);
    EXPECT_EQ(written[0].action[0].name, L"activate");
    ASSERT_EQ(steps.Doubts().size(), 1u);
    EXPECT_NE(steps.Doubts()[0].find(L"its element was not read within 5 seconds"), std::wstring::npos);
}

TEST(Record, RefusesWhatItCannotWrite) {
    test::ExpectRefused(test::RunConsoleProgram(test::QvlistCommand("/record answers.txt")), "/record FILE");
    test::ExpectRefused(test::RunConsoleProgram(test::QvlistCommand("/record a.cmd /title x")), "/record FILE");
    test::ExpectRefused(test::RunConsoleProgram(test::QvlistCommand("/steptimeout 3")), "/record FILE");
    const test::RunResult run = test::RunConsoleProgram(test::QvlistCommand("/record C:\\no\\such\\folder\\a.cmd /for 1"));
    EXPECT_EQ(run.exitCode, 1u) << run.err;
    EXPECT_EQ(run.err.find("recording"), std::string::npos) << run.err;
}

// PowerShell is not here: its script is checked by its text.
TEST(RecordScript, PowerShellValuesAndCommentsHoldNoCode) {
    using Form = qvlist::StepArgument::Form;
    const std::wstring hostile = L"\" & | < > ^ % ! $ ` $(calc)";
    qvlist::Step click;
    click.said = L"clicked \"x\r\nqvlist /close\" in " + hostile;
    click.window = {{L"exe", Form::Text, L"app.exe"}, {L"title", Form::Text, hostile}, {L"exact", Form::Flag, {}}};
    click.target = {{L"controltext", Form::Text, L"a & b | c"}};
    click.action = {{L"click", Form::Flag, {}}};
    qvlist::Step secret;
    secret.said = L"typed a password";
    secret.window = {{L"class", Form::Text, L"#32770"}};
    secret.action = {{L"settextenv", Form::Word, L"QV_SECRET_1"}};
    secret.secret = L"QV_SECRET_1";
    const std::string text = qvlist::ScriptText({click, secret}, qvlist::ShellOf(L"C:\\x.PS1"), L"10");
    std::istringstream lines(text);
    std::vector<std::string> commands;
    for (std::string line; std::getline(lines, line);) {
        ASSERT_TRUE(!line.empty() && line.back() == '\r') << text;
        line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("if ", 0) == 0) {
            EXPECT_EQ(line, "if ($LASTEXITCODE) { exit $LASTEXITCODE }");
            continue;
        }
        commands.push_back(line);
    }
    ASSERT_EQ(commands.size(), 2u) << text;
    EXPECT_EQ(commands[0], "qvlist /exe \"app.exe\" /titlehex " + test::HexBytes(test::Utf8(hostile)) +
                               " /exact /wait /timeout 10 /controltext \"a & b | c\" /click");
    EXPECT_EQ(commands[1], "qvlist /class \"#32770\" /wait /timeout 10 /settextenv QV_SECRET_1");
    EXPECT_NE(text.find("$env:QV_SECRET_1"), std::string::npos) << text;
}

}  // namespace

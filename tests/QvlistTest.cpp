// The real qvlist.exe, run as a script runs it, against real windows of this
// process and of a helper process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>

#include "ChildProcess.h"
#include "ConsoleRun.h"
#include "FailingEnumeration.h"
#include "list/ListText.h"
#include "ProgramWindow.h"
#include "QvlistSupport.h"
#include "select/WindowRecords.h"
#include "StringList.h"
#include "TestWindows.h"
#include "Version.h"

using test::Capture;
using test::Hex;
using test::RunResult;
using test::TestWindow;
using test::UniqueName;

namespace {

RunResult RunQvlist(const std::string& switches, Capture capture = Capture::Pipe) {
    return test::RunConsoleProgram(test::QvlistCommand(switches), capture);
}

// Windows of a helper process: "class<TAB>title<TAB>state" lines.
std::unique_ptr<drive::ChildProcess> MakeWindows(const std::vector<std::string>& lines) {
    auto maker = std::make_unique<drive::ChildProcess>("\"" + drive::ExeBesideThis("window_maker.exe") + "\"");
    for (const std::string& line : lines) maker->Write(line + "\n");
    maker->Write("\n");
    const std::string ready = maker->ReadLine(20000);
    if (ready != "ready " + std::to_string(lines.size())) throw std::runtime_error("window_maker: " + ready);
    return maker;
}

HWND FindOwnedWindow(DWORD processId, const std::string& className) {
    HWND found = nullptr;
    while ((found = FindWindowExA(nullptr, found, className.c_str(), nullptr)) != nullptr) {
        DWORD pid = 0;
        GetWindowThreadProcessId(found, &pid);
        if (pid == processId) return found;
    }
    return nullptr;
}

TEST(Qvlist, PrintsWhatAClickShowsByteForByte) {
    const std::string cls = UniqueName("QvScript");
    TestWindow titled(cls, "for scripts"), separator(cls, "a : b"), untitled(cls, "");
    TestWindow hostile(cls, "placeholder");
    ASSERT_TRUE(SetWindowTextA(hostile.Handle(), "%s%n \xE9\xFF"));
    const auto maker = MakeWindows({cls + "M\tfrom a helper\thidden", cls + "M\t\tvisible"});

    drive::ChildProcess program("\"" + drive::ExeBesideThis("..\\QuorVane.exe") + "\"");
    const HWND form = drive::WaitForWindow(program.Id(), "TForm1", 30000);
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "/empty" : "no switch");
        drive::MainWindow w = drive::FindControls(form);
        if (drive::IsChecked(w.checkBox) != empty) drive::Click(w.checkBox);
        drive::Click(w.button);
        w = drive::FindControls(form);
        const std::string memo = drive::WindowText(w.memo);

        const RunResult piped = RunQvlist(empty ? "/empty" : "");
        EXPECT_EQ(piped.exitCode, 0u) << piped.err;
        EXPECT_EQ(piped.err, "");
        EXPECT_EQ(piped.out, memo);
        EXPECT_NE(piped.out.find("for scripts : " + cls + "\r\n"), std::string::npos);
        EXPECT_EQ(test::Occurrences(test::Lines(piped.out), " : " + cls + "M"), empty ? 1 : 0);

        const RunResult filed = RunQvlist(empty ? "/empty" : "", Capture::File);
        EXPECT_EQ(filed.exitCode, 0u) << filed.err;
        EXPECT_EQ(filed.out, memo) << "redirected to a file";
    }
    PostMessageA(form, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.Wait(30000), 0u);
}

struct Expected {
    HWND handle;
    DWORD processId;
    std::string className, title;  // in the output's encoding
};

// Every expected window has exactly its record; the records are in the
// order of the plain list of the same reading.
void ExpectRecords(const std::string& switches, const std::vector<Expected>& expected) {
    SCOPED_TRACE(switches);
    const RunResult csv = RunQvlist(switches);
    ASSERT_EQ(csv.exitCode, 0u) << csv.err;
    std::vector<std::vector<std::string>> records;
    ASSERT_NO_THROW(records = test::ParseCsv(csv.out)) << csv.out;
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0], (std::vector<std::string>{"handle", "pid", "class", "title"}));
    std::map<std::string, std::vector<std::string>> byHandle;
    std::string asLines;
    for (std::size_t i = 1; i < records.size(); ++i) {
        ASSERT_EQ(records[i].size(), 4u) << "record " << i;
        EXPECT_TRUE(byHandle.emplace(records[i][0], records[i]).second) << "handle twice: " << records[i][0];
        asLines += test::Blanked(records[i][3] + " : " + records[i][2]) + "\r\n";
    }
    for (const Expected& e : expected) {
        const auto found = byHandle.find(Hex(e.handle));
        ASSERT_NE(found, byHandle.end()) << "no record for " << e.title;
        EXPECT_EQ(found->second[1], std::to_string(e.processId)) << e.title;
        EXPECT_EQ(found->second[2], e.className) << e.title;
        EXPECT_EQ(found->second[3], e.title);
    }
    std::string plainSwitches = switches;
    plainSwitches.erase(plainSwitches.find("/csv"), 4);
    EXPECT_EQ(asLines, RunQvlist(plainSwitches).out) << "not the windows or not the order of the list";
}

TEST(Qvlist, CsvParsesBackToTheSameWindows) {
    const std::string cls = UniqueName("QvCsv");
    const std::vector<std::string> titles = {"plain", "a, b", "say \"hi\"", "\"", "x : y", "one\r\ntwo",
                                             "cr\ronly", "lf\nonly", ",\",\r\n"};
    std::vector<std::unique_ptr<TestWindow>> own;
    for (const std::string& t : titles) {
        own.push_back(std::make_unique<TestWindow>(cls, "placeholder"));
        ASSERT_TRUE(SetWindowTextA(own.back()->Handle(), t.c_str()));
    }
    const auto maker = MakeWindows({cls + "H,\"x\"\tof the helper, \"quoted\"\thidden"});
    const HWND helperWindow = FindOwnedWindow(maker->Id(), cls + "H,\"x\"");
    ASSERT_NE(helperWindow, nullptr);
    TestWindow untitled(cls + "U", "");

    std::vector<Expected> expected;
    for (std::size_t i = 0; i < titles.size(); ++i)
        expected.push_back({own[i]->Handle(), GetCurrentProcessId(), cls, titles[i]});
    expected.push_back({helperWindow, maker->Id(), cls + "H,\"x\"", "of the helper, \"quoted\""});
    ExpectRecords("/csv", expected);
    ExpectRecords("/csv /utf8", expected);
    expected.push_back({untitled.Handle(), GetCurrentProcessId(), cls + "U", ""});
    ExpectRecords("/csv /empty", expected);
    ExpectRecords("/empty /utf8 /csv", expected);
}

TEST(Qvlist, Utf8GivesTheExactWideTitles) {
    const std::string cls = UniqueName("QvWide");
    const std::wstring pair = L"\xD834\xDD1E";  // U+1D11E, outside the basic plane
    struct Title {
        const char* label;
        std::wstring set, expected;
    } titles[] = {
        {"outside the code page", L"caf\x00E9 \x4E2D\x6587 \x0100 \x03A9 " + pair,
         L"caf\x00E9 \x4E2D\x6587 \x0100 \x03A9 " + pair},
        {"pair across the cut", std::wstring(78, L'a') + pair, std::wstring(78, L'a')},
        {"pair ends at the cut", std::wstring(77, L'b') + pair, std::wstring(77, L'b') + pair},
        {"long title cut to 79", std::wstring(100, L'\x4E2D'), std::wstring(79, L'\x4E2D')},
    };
    std::vector<std::unique_ptr<TestWindow>> windows;
    for (const Title& t : titles) {
        windows.push_back(std::make_unique<TestWindow>(cls, "placeholder"));
        ASSERT_TRUE(SetWindowTextW(windows.back()->Handle(), t.set.c_str())) << t.label;
    }
    for (const char* switches : {"/utf8", "/utf8 /empty"}) {
        SCOPED_TRACE(switches);
        const RunResult r = RunQvlist(switches);
        ASSERT_EQ(r.exitCode, 0u) << r.err;
        const auto lines = test::Lines(r.out);
        for (const Title& t : titles)
            EXPECT_EQ(test::Occurrences(lines, test::Utf8(t.expected) + " : " + cls), 1) << t.label;
        // In the order of the wide comparison; lines it calls equal, by code units.
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const std::wstring a = test::FromUtf8(lines[i - 1]), b = test::FromUtf8(lines[i]);
            const int c = vcl::CompareLocaleText(a, b);
            EXPECT_TRUE(c < 0 || (c == 0 && a <= b)) << lines[i - 1] << " / " << lines[i];
        }
    }
}

// A folder where /out may write, emptied and removed with the object.
struct Folder {
    std::string path;
    Folder() {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        // Process ids come round again in a new Wine session: the clock tells runs apart.
        path = std::string(temp) + UniqueName("QvOut") + "_" + std::to_string(GetTickCount());
        if (!CreateDirectoryA(path.c_str(), nullptr)) throw std::runtime_error("cannot make " + path);
    }
    ~Folder() {
        for (const std::string& name : Names()) {
            const std::string p = path + "\\" + name;
            SetFileAttributesA(p.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (!DeleteFileA(p.c_str())) RemoveDirectoryA(p.c_str());
        }
        RemoveDirectoryA(path.c_str());
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        WIN32_FIND_DATAA found;
        const HANDLE find = FindFirstFileA((path + "\\*").c_str(), &found);
        if (find == INVALID_HANDLE_VALUE) return names;
        do {
            const std::string name = found.cFileName;
            if (name != "." && name != "..") names.push_back(name);
        } while (FindNextFileA(find, &found));
        FindClose(find);
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST(Qvlist, OutReplacesTheFileWhole) {
    Folder folder;
    const std::string file = folder.path + "\\windows list.csv";
    test::WriteWholeFile(file, std::string(100000, 'o'));
    TestWindow marker(UniqueName("QvOutFile"), "written to a file");

    // A second name for the old file: a new file takes the name, the old one is never written.
    const std::string second = folder.path + "\\old list.csv";
    ASSERT_TRUE(CreateHardLinkA(second.c_str(), file.c_str(), nullptr)) << GetLastError();

    const RunResult r = RunQvlist("/csv /out \"" + file + "\"");
    EXPECT_EQ(r.exitCode, 0u) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(test::ReadWholeFile(file), RunQvlist("/csv").out);
    EXPECT_EQ(test::ReadWholeFile(second), std::string(100000, 'o')) << "the list was written into the file itself";
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"old list.csv", "windows list.csv"}))
        << "a temporary file was left";
}

// A title holding line breaks or other control characters cannot make a
// line of its own: in the plain list each is a space, in CSV it is kept.
TEST(Qvlist, ControlCharactersInATitleAreSpacesInTheList) {
    const std::string cls = UniqueName("QvControl");
    const std::string forged = "real\r\n2026-01-01T00:00:00.000 closed 0x00000001 4 x.exe fake : Cls";
    const struct Title {
        const char* label;
        std::string bytes, plain;
    } titles[] = {
        {"a forged second line", forged,
         "real  2026-01-01T00:00:00.000 closed 0x00000001 4 x.exe fake : Cls"},
        {"control characters", std::string("a\x01\x07\x08\t\x0B\x0C\x1B\x1F\x7F" "b"), "a" + std::string(9, ' ') + "b"},
        {"lone CR and LF", "cr\ronly lf\nonly", "cr only lf only"},
    };
    std::vector<std::unique_ptr<TestWindow>> windows;
    std::vector<Expected> expected;
    for (const Title& t : titles) {
        windows.push_back(std::make_unique<TestWindow>(cls, "placeholder"));
        ASSERT_TRUE(SetWindowTextA(windows.back()->Handle(), t.bytes.c_str())) << t.label;
        expected.push_back({windows.back()->Handle(), GetCurrentProcessId(), cls, t.bytes});
    }
    for (const char* switches : {"", "/utf8", "/empty"}) {
        SCOPED_TRACE(switches);
        const RunResult r = RunQvlist(switches);
        ASSERT_EQ(r.exitCode, 0u) << r.err;
        const auto lines = test::Lines(r.out);
        for (const Title& t : titles) EXPECT_EQ(test::Occurrences(lines, t.plain + " : " + cls), 1) << t.label;
        EXPECT_EQ(r.out.find("\r\n2026-01-01"), std::string::npos) << "a line was forged";
        for (const std::string& line : lines)
            EXPECT_EQ(line.find_first_of(std::string("\r\n\t\x01\x7F")), std::string::npos) << line;
    }
    ExpectRecords("/csv", expected);
}

// A window destroyed between the enumeration and its queries: no record
// names a window that no longer exists.

TEST(QvlistRecords, AWindowGoneBeforeItsQueriesHasNoRecord) {
    for (const auto reading : {Reading::Ansi, Reading::Wide}) {
        SCOPED_TRACE(reading == Reading::Ansi ? "ANSI" : "wide");
        const std::string killerClass = UniqueName("QvKiller"), victimClass = UniqueName("QvVictim");
        TestWindow doomed(victimClass, "");
        TestWindow killer(killerClass, "", test::WindowState::Hidden, test::DestroyVictimOnGetText);
        test::victim = doomed.Handle();
        const HWND doomedHandle = doomed.Handle();
        qvlist::Selection all;
        all.includeUntitled = true;
        const auto records = qvlist::SelectWindows(all, reading, kFactProcess);
        EXPECT_EQ(test::victim, nullptr) << "the window was not destroyed during the list";
        int killers = 0;
        for (const WindowFacts& r : records) {
            EXPECT_NE(r.handle, doomedHandle);
            EXPECT_NE(r.processId, 0u) << "a record for a window that no longer exists: " << r.className;
            killers += r.className == killerClass;
        }
        EXPECT_EQ(killers, 1);
    }
}

// Runs under Turkish rules (CTest runs it so), which fold I to a dotless i:
// class and program names must match as they do under every other locale.
TEST(TurkishLocale, ClassAndProgramNamesMatchAlikeInEveryLocale) {
    if (PRIMARYLANGID(LANGIDFROMLCID(GetUserDefaultLCID())) != LANG_TURKISH) {
        if (std::getenv("QUORVANE_EXPECT_TURKISH")) FAIL() << "the locale is " << GetUserDefaultLCID();
        GTEST_SKIP() << "not under Turkish rules";
    }
    const std::string cls = UniqueName("QvIstanbulI");
    TestWindow own(cls, "the window of Turkish rules");
    std::wstring upper(cls.begin(), cls.end());
    std::transform(upper.begin(), upper.end(), upper.begin(), [](wchar_t c) { return c >= L'a' && c <= L'z' ? c - 32 : c; });
    struct Case {
        const char* label;
        std::wstring className, exe;
    } cases[] = {
        {"class in capitals", upper, L""},
        {"program in capitals", upper, L"QVLIST_TESTS"},
        {"program in capitals with .EXE", upper, L"QVLIST_TESTS.EXE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        qvlist::Selection selection;
        selection.className = c.className;
        selection.exe = c.exe;
        for (const Reading reading : {Reading::Ansi, Reading::Wide}) {
            const auto found = qvlist::SelectWindows(selection, reading, 0);
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(found[0].handle, own.Handle());
        }
    }
}

TEST(QvlistRecords, AFailedEnumerationIsAFailure) {
    TestWindow own(UniqueName("QvEnumList"), "listed");
    for (const bool csv : {false, true}) {
        SCOPED_TRACE(csv ? "/csv" : "plain");
        qvlist::ListFormat format;
        format.csv = csv;
        test::FailingEnumeration failing;
        try {
            const qvlist::List list = qvlist::ListText({}, format);
            ADD_FAILURE() << "a list from a failed enumeration: " << list.text;
        } catch (const EnumerationFailed& e) {
            // qvlist writes this on standard error and exits 1.
            EXPECT_EQ(std::string(e.what()).rfind("EnumWindows failed: error 5", 0), 0u) << e.what();
        }
    }
}

TEST(Qvlist, OutThatCannotBeReplacedIsLeftAsItWas) {
    enum class Target { HeldOpen, FolderOfThatName, InMissingFolder };
    const struct Case {
        const char* label;
        Target target;
    } cases[] = {
        {"a file another program holds open", Target::HeldOpen},
        {"a folder of that name", Target::FolderOfThatName},
        {"a folder that does not exist", Target::InMissingFolder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Folder folder;
        std::string target = folder.path + "\\list.txt";
        struct Held {
            HANDLE h = INVALID_HANDLE_VALUE;
            ~Held() {
                if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
            }
        } held;
        switch (c.target) {
        case Target::HeldOpen:
            test::WriteWholeFile(target, "old text");
            // As an editor holds a file: others may read it, not delete or replace it.
            held.h = CreateFileA(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(held.h, INVALID_HANDLE_VALUE);
            break;
        case Target::FolderOfThatName: ASSERT_TRUE(CreateDirectoryA(target.c_str(), nullptr)); break;
        case Target::InMissingFolder: target = folder.path + "\\missing\\list.txt"; break;
        }
        const std::vector<std::string> before = folder.Names();

        const RunResult r = RunQvlist("/out \"" + target + "\"");
        EXPECT_EQ(r.exitCode, 1u);
        EXPECT_EQ(r.out, "");
        ASSERT_GE(r.err.size(), 2u);
        EXPECT_EQ(r.err.find("\r\n"), r.err.size() - 2) << "not one line: " << r.err;
        EXPECT_EQ(r.err.rfind("qvlist: ", 0), 0u) << r.err;
        EXPECT_EQ(folder.Names(), before) << "a temporary file was left";
        if (c.target == Target::HeldOpen) {
            EXPECT_EQ(test::ReadWholeFile(target), "old text");
        }
        if (c.target == Target::FolderOfThatName) {
            EXPECT_TRUE(GetFileAttributesA(target.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
        }
    }
}

TEST(Qvlist, BadSwitchesExitTwoWithTheUsage) {
    const char* cases[] = {"/bogus", "csv", "/", "-", "/out", "/out \"\"", "/csv /CSV", "/empty extra",
                           "/out a /out b", "//csv", "/csv=1", "/utf-8",
                           // the watch's numbers
                           "/watch /interval 9", "/watch /interval abc", "/watch /interval", "/watch /interval 10.5",
                           "/watch /interval -100", "/watch /interval 1e3x", "/watch /for 0", "/watch /for -1",
                           "/watch /for x", "/watch /for 1e3", "/watch /for 0x10", "/watch /for 1.2.3", "/watch /for .", "/watch /for", "/interval 100", "/for 5",
                           "/watch /watch",
                           // selection and fields
                           "/title", "/title \"\"", "/class \"\"", "/exe \"\"", "/pid x", "/pid -1", "/pid 1.0",
                           "/pid 4294967296", "/pid 0x10", "/pid \" 1\"", "/handle zz", "/handle 0x", "/handle 0x1g",
                           "/handle -5", "/handle 0x10000000000000000", "/handle 99999999999999999999",
                           "/title a /title b", "/visible /visible", "/pid 1 /pid 1", "/apps /APPS", "/exact",
                           "/exact /class x", "/title a /exact /exact", "/fields handle", "/fields handle /utf8",
                           "/json /fields bogus", "/json /fields handle,,pid", "/json /fields \"\"", "/csv /fields handle,",
                           "/json /fields handle,handle", "/json /fields \"handle, pid\"", "/json /csv", "/json /json",
                           "/watch /fields title", "/watch /json /csv",
                           // the hex forms and untitled windows
                           "/titlehex", "/titlehex 4", "/titlehex 4G", "/titlehex \"61 62\"", "/titlehex FF",
                           "/titlehex C3", "/exehex \"\"", "/title a /titlehex 61", "/titlehex 61 /title a",
                           "/class a /classhex 61", "/exe a /exehex 61", "/untitled /title a", "/untitled /untitled",
                           // a switch where a file name belongs
                           "/out /csv", "/out -csv", "/out /CSV /empty", "/out /?", "/out -utf8 x",
                           "/watch /out /for 5"};
    for (const char* switches : cases) {
        SCOPED_TRACE(switches);
        test::ExpectRefused(RunQvlist(switches));
    }
}

// A refusal names what was wrong on its first line, then the lines of the
// switch it is about and the topic that holds the rest.
TEST(Qvlist, ARefusalSaysWhyAndWhereItsTopicIs) {
    const struct {
        const char* switches;
        const char* first;  // standard error's first line, after "qvlist: "
        const char* shown;  // in what follows it
    } cases[] = {
        {"/title x /topmost", "a value must follow \"/topmost\": on or off", "qvlist /? act"},
        {"/title x /topmost up", "/topmost needs on or off, not \"up\"", "  /topmost on|off"},
        {"/title x /minimise", "unknown switch \"/minimise\"; the nearest is /minimize", "qvlist /? act"},
        {"/title x /Titel y", "unknown switch \"/Titel\"; the nearest is /title", "qvlist /? select"},
        {"--jsno", "unknown switch \"--jsno\"; the nearest is /json", "qvlist /? formats"},
        {"/xyzzy", "unknown switch \"/xyzzy\"", "qvlist /? gives the overview"},
        {"/title x /controls Edit1",
         "not a switch: \"Edit1\"; /controls takes no value, /control does: /control Edit1", "qvlist /? controls"},
        {"/title x /keys \"Hello world\"",
         "/keys: no key is named \"Hello\" in \"Hello\"; a text is typed into a control with /send TEXT",
         "qvlist /? keys"},
        {"/title x /close extra", "not a switch: \"extra\"", "qvlist /? gives the overview"},
        {"/pid x", "/pid needs a process id, not \"x\"", "qvlist /? select"},
        {"/watch /for 0", "/for needs a positive number of seconds, not \"0\"", "qvlist /? watch"},
        {"/title x /wait /watch", "not with /watch: \"a wait\"", "qvlist /? watch"},
        {"/json /csv", "one format at a time: \"/json\"", "qvlist /? formats"},
        {"/close", "an action needs a selection: \"/close\"", "qvlist SELECTION [/wait] [ACTION [/all]]"},
        {"/? bogus",
         "no such topic; the topics are select, act, controls, elements, keys, watch, rules, record, formats, exit, not \"bogus\"",
         "/? [TOPIC]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.switches);
        const RunResult r = RunQvlist(c.switches);
        test::ExpectRefused(r, c.shown);
        EXPECT_EQ(r.err.substr(0, r.err.find("\r\n")), std::string("qvlist: ") + c.first);
    }
}

// /? is one screen naming every topic; /? TOPIC that topic's forms and
// switches alone.
TEST(Qvlist, HelpByTopicVersionAndSwitchSpelling) {
    const RunResult overview = RunQvlist("/?");
    EXPECT_EQ(overview.exitCode, 0u);
    EXPECT_EQ(overview.err, "");
    EXPECT_LT(test::Lines(overview.out).size(), 30u) << overview.out;
    for (const char* other : {"/help", "-h", "--help", "-HELP"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(RunQvlist(other).out, overview.out);
    }
    const struct {
        const char* topic;
        const char* holds;  // a line of its own
        const char* notHeld;  // another topic's
    } topics[] = {
        {"select", "  /exe NAME     the program's file name", "  /close "},
        {"act", "qvlist SELECTION [/wait] [ACTION [/all]] [/timeout SECONDS] [FORMAT]", "  /title TEXT"},
        {"controls", "  /controltext TEXT", "  /keys KEYS    press keys"},
        {"keys", "  /keys KEYS    press keys", "  /send TEXT"},
        {"watch", "  /interval MS", "  /rules FILE"},
        {"rules", "  /rules FILE", "  /interval MS"},
        {"formats", "  /fields LIST", "  /watch "},
        {"EXIT", "Exit codes: 0 done", "  /"},
    };
    for (const auto& t : topics) {
        SCOPED_TRACE(t.topic);
        std::string name = t.topic;
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_NE(overview.out.find("  " + name + " "), std::string::npos);
        const RunResult help = RunQvlist(std::string("/? ") + t.topic);
        EXPECT_EQ(help.exitCode, 0u);
        EXPECT_EQ(help.err, "");
        EXPECT_NE(help.out.find(t.holds), std::string::npos) << help.out;
        EXPECT_EQ(help.out.find(t.notHeld), std::string::npos) << help.out;
    }

    const RunResult version = RunQvlist("/version");
    EXPECT_EQ(version.exitCode, 0u);
    EXPECT_EQ(version.out, "qvlist " QUORVANE_VERSION "\r\n");

    TestWindow marker(UniqueName("QvSpelling"), "any spelling");
    const RunResult dashes = RunQvlist("-CSV -Empty");
    EXPECT_EQ(dashes.exitCode, 0u) << dashes.err;
    EXPECT_EQ(dashes.out, RunQvlist("/csv /empty").out);
}

TEST(Qvlist, OutputThatCannotBeWrittenExitsOne) {
    const RunResult r = RunQvlist("", Capture::ClosedPipe);
    EXPECT_EQ(r.exitCode, 1u);
    EXPECT_EQ(r.err.rfind("qvlist: writing to standard output failed", 0), 0u) << r.err;
    EXPECT_EQ(r.err.find("\r\n"), r.err.size() - 2) << r.err;
}

}  // namespace

namespace {

// Standard output a console: the text goes through the console's wide
// output, so a console whose code page is neither the ANSI one nor UTF-8
// shows it right.
TEST(QvlistConsole, ShowsTitlesRightWhateverTheConsoleCodePage) {
    const test::SharedConsole console;
    ASSERT_TRUE(SetConsoleOutputCP(850));
    const std::string cls = UniqueName("QvConsole");
    TestWindow w(cls, "placeholder");
    ASSERT_TRUE(SetWindowTextW(w.Handle(), L"caf\x00E9 \x4E2D"));
    const struct Case {
        const char* switches;
        std::wstring shown;
    } cases[] = {
        {"", L"caf\x00E9 ? : "},  // the ANSI reading: what the code page lacks is "?"
        {"/utf8", L"caf\x00E9 \x4E2D : "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.switches);
        SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
        const HANDLE screen = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                        &sa, CONSOLE_TEXTMODE_BUFFER, nullptr);
        ASSERT_NE(screen, INVALID_HANDLE_VALUE);
        std::unique_ptr<void, decltype(&CloseHandle)> screenScope(screen, &CloseHandle);
        const PROCESS_INFORMATION pi = drive::StartProcess(test::QvlistCommand(c.switches), nullptr, screen, screen);
        std::unique_ptr<void, decltype(&CloseHandle)> process(pi.hProcess, &CloseHandle), thread(pi.hThread, &CloseHandle);
        ASSERT_EQ(WaitForSingleObject(pi.hProcess, 30000), WAIT_OBJECT_0);
        DWORD code = 99;
        GetExitCodeProcess(pi.hProcess, &code);
        EXPECT_EQ(code, 0u);

        CONSOLE_SCREEN_BUFFER_INFO info;
        ASSERT_TRUE(GetConsoleScreenBufferInfo(screen, &info));
        std::wstring text(static_cast<std::size_t>(info.dwSize.X) * static_cast<std::size_t>(info.dwSize.Y), L' ');
        DWORD got = 0;
        ASSERT_TRUE(ReadConsoleOutputCharacterW(screen, &text[0], static_cast<DWORD>(text.size()), {0, 0}, &got));
        const std::wstring expected = c.shown + test::FromUtf8(cls);
        EXPECT_NE(text.find(expected), std::wstring::npos) << test::Utf8(expected) << " not on the screen";
    }
}

}  // namespace

namespace {

// Ctrl+C while the list is being made for /out: the temporary file goes with
// the process and FILE stays as it was. Thousands of windows of a helper
// make the list take long enough to be stopped.
TEST(QvlistConsole, CtrlCWhileWritingLeavesNoTemporaryFile) {
    const test::SharedConsole console;
    const std::string cls = UniqueName("QvMany");
    std::vector<std::string> many(1000, cls + "\tone of many\thidden");
    const auto maker = MakeWindows(many);
    Folder folder;
    const std::string target = folder.path + "\\list.txt";
    test::WriteWholeFile(target, "old text");

    const PROCESS_INFORMATION pi =
        drive::StartProcess(test::QvlistCommand("/out \"" + target + "\""), nullptr, nullptr, nullptr);
    std::unique_ptr<void, decltype(&CloseHandle)> process(pi.hProcess, &CloseHandle), thread(pi.hThread, &CloseHandle);
    const DWORD start = GetTickCount();
    while (folder.Names().size() < 2 && WaitForSingleObject(pi.hProcess, 0) == WAIT_TIMEOUT &&
           GetTickCount() - start < 30000)
        Sleep(1);
    ASSERT_EQ(folder.Names().size(), 2u) << "no temporary file was seen";
    ASSERT_TRUE(GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) << GetLastError();
    ASSERT_EQ(WaitForSingleObject(pi.hProcess, 20000), WAIT_OBJECT_0) << "Ctrl+C did not stop it";
    // Wine ends a process stopped by Ctrl+C with exit code 0: the file tells.
    ASSERT_EQ(test::ReadWholeFile(target), "old text") << "the list was done before Ctrl+C came";
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"list.txt"}) << "a temporary file was left";
}

}  // namespace

// qvlist picking windows: the selection switches, the fields, /json and
// /fields, over real windows of helper processes in every state.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "ChildProcess.h"
#include "ConsoleRun.h"
#include "Json.h"
#include "QvlistSupport.h"
#include "ScriptedWindows.h"
#include "TestWindows.h"

using test::Hex;
using test::Json;
using test::RunResult;
using Script = test::ScriptedWindows;
using test::UniqueName;

namespace {

RunResult RunQvlist(const std::string& switches) { return test::RunConsoleProgram(test::QvlistCommand(switches)); }

std::string Decimal(const void* handle) { return std::to_string(reinterpret_cast<UINT_PTR>(handle)); }

// Windows in every state the selection tells apart, in two helper processes.
struct Desktop {
    const std::string cls = UniqueName("QvPick");
    // Every control character but CR and LF (the helper reads lines), quotes,
    // backslashes, and characters outside the code page and the basic plane.
    const std::wstring hostile = L"say \"hi\" C:\\dir\\ \x01\x08\x0C\x1B\x1F\x7F\x85\x9F \x00E9\x4E2D\xD834\xDD1E\t!";
    Script a, b;
    std::map<std::string, HWND> w;  // by name
    std::set<HWND> ours;

    Desktop() {
        const auto open = [&](Script& s, const std::string& name, const std::string& cls2, const std::string& title,
                              const std::vector<std::string>& commands) {
            const HWND h = s.Open(cls2, title);
            const std::string index = std::to_string(CountOf(s));
            for (const std::string& c : commands) s.Do(c + " " + index + (c == "own" ? " 0" : ""));
            w[name] = h;
            ours.insert(h);
            counts_[&s] += 1;
        };
        open(a, "plain", cls + "Plain", "Plain [1] (x) *.txt", {"show"});
        open(a, "owned", cls + "Owned", "owned by plain", {"own", "show"});
        open(a, "tool", cls + "Tool", "a tool window", {"tool", "show"});
        open(a, "appwindow", cls + "AppWin", "owned app window", {"own", "appwindow", "show"});
        open(a, "hidden", cls + "Hidden", "hidden one", {});
        open(a, "minimised", cls + "Min", "minimised one", {"minimise"});
        open(a, "maximised", cls + "Max", "maximised one", {"maximise"});
        open(a, "topmost", cls + "Top", "topmost one", {"show", "topmost"});
        open(a, "disabled", cls + "Off", "disabled one", {"disable"});
        open(a, "noactivate", cls + "NoAct", "no activate", {"noactivate", "show"});
        open(a, "untitled", cls + "Untitled", "", {"show"});
        open(a, "hostile", cls + "Hostile", test::Utf8(hostile), {"show"});
        open(a, "slash", cls + "Slash", "/all", {});
        open(a, "dash", cls + "Dash", "-close", {});
        open(a, "twin1", cls + "Twin", "twin", {});
        open(a, "twin2", cls + "Twin", "twin", {});
        open(b, "other", cls + "Other", "Plain [1] (x) *.txt of b", {"show"});
        // The frame's app window belongs to process a: the frame reads as a's.
        open(b, "frame", "ApplicationFrameWindow", cls + " frame of b's app", {"show"});
        const HWND core = a.Open("Windows.UI.Core.CoreWindow", "core");
        counts_[&a] += 1;
        a.Do("adopt " + std::to_string(CountOf(a) - 1) + " " + Decimal(w["frame"]));
        if (GetParent(core) != w["frame"]) throw std::runtime_error("the core window was not adopted");
        b.Do("front 0");
    }
    std::size_t CountOf(Script& s) { return counts_[&s]; }

    std::vector<HWND> Of(std::initializer_list<const char*> names) {
        std::vector<HWND> handles;
        for (const char* n : names) handles.push_back(w.at(n));
        return handles;
    }

private:
    std::map<Script*, std::size_t> counts_;
};

class Selection : public ::testing::Test {
protected:
    static void SetUpTestSuite() { desktop = new Desktop; }
    static void TearDownTestSuite() {
        delete desktop;
        desktop = nullptr;
    }
    static Desktop* desktop;
};
Desktop* Selection::desktop = nullptr;

// The records of a /json run, parsed; the array's text checked line by line.
std::vector<Json> JsonRecords(const RunResult& r) {
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(r.out.size() >= 4 && r.out.compare(r.out.size() - 3, 3, "]\r\n") == 0) << r.out;
    const std::vector<std::string> lines = test::Lines(r.out);
    if (lines.size() == 1) {
        EXPECT_EQ(r.out, "[]\r\n");
    } else {
        EXPECT_EQ(lines.front(), "[");
        EXPECT_EQ(lines.back(), "]");
        for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
            const std::string& line = lines[i];
            EXPECT_EQ(line.front(), '{');
            EXPECT_EQ(line.back(), i + 2 < lines.size() ? ',' : '}') << line;
        }
    }
    for (const char c : r.out) EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\r' && c != '\n');
    const Json array = test::ParseJson(r.out);
    EXPECT_TRUE(array.is_array());
    return std::vector<Json>(array.begin(), array.end());
}

TEST_F(Selection, EachSwitchAndTheirCombinationsPickExactlyTheirWindows) {
    Desktop& d = *desktop;
    const std::string a = std::to_string(d.a.Id()), b = std::to_string(d.b.Id());
    struct Case {
        std::string switches;
        std::vector<HWND> expected;  // ours, in the list's order (checked apart)
    } cases[] = {
        {"/title \"plain [1] (X) *.TXT\"", d.Of({"plain", "other"})},
        {"/title \"plain [1] (X) *.TXT\" /exact", d.Of({"plain"})},
        {"/title \"Plain [1]\" /exact", {}},
        {"/title .* /pid " + a, {}},
        // The command line is ANSI here: an accented capital stands for case beyond ASCII.
        {"/title \xC9 /pid " + a, d.Of({"hostile"})},
        {"/class " + d.cls + "tool", d.Of({"tool"})},
        {"/class " + d.cls + "Twin", d.Of({"twin1", "twin2"})},
        {"/class " + d.cls.substr(1), {}},
        {"/pid " + b, d.Of({"other"})},
        {"/pid " + a, d.Of({"appwindow", "tool", "disabled", "frame", "hidden", "maximised", "minimised", "noactivate",
                            "owned", "plain", "hostile", "topmost", "twin1", "twin2", "slash", "dash"})},
        {"/pid " + a + " /empty /class " + d.cls + "Untitled", d.Of({"untitled"})},
        {"/pid " + a + " /class " + d.cls + "Untitled", {}},
        {"/exe window_script /class " + d.cls + "Plain", d.Of({"plain"})},
        {"/exe WINDOW_SCRIPT.EXE /class " + d.cls + "other", d.Of({"other"})},
        {"/exe window_script.ex /class " + d.cls + "Plain", {}},
        {"/handle " + Hex(d.w["untitled"]), d.Of({"untitled"})},
        {"/handle " + Decimal(d.w["hidden"]), d.Of({"hidden"})},
        {"/visible /pid " + a, d.Of({"tool", "frame", "maximised", "minimised", "noactivate", "owned", "appwindow",
                                     "plain", "hostile", "topmost"})},
        {"/apps /pid " + a, d.Of({"frame", "maximised", "minimised", "appwindow", "plain", "hostile", "topmost"})},
        {"/apps /pid " + a + " /title one", d.Of({"maximised", "minimised", "topmost"})},
        {"/foreground /pid " + b, d.Of({"other"})},
        {"/foreground /pid " + a, {}},
        {"/visible /class " + d.cls + "Hidden", {}},
        {"/title twin /exact /pid " + a, d.Of({"twin1", "twin2"})},
        // A title, class or program name that reads as a switch is still a value.
        {"/title /all /exact", d.Of({"slash"})},
        {"/title -close /exact /pid " + a, d.Of({"dash"})},
        {"/class " + d.cls + "slash /title /all", d.Of({"slash"})},
        {"/untitled /pid " + a, d.Of({"untitled"})},
        {"/untitled /class " + d.cls + "Untitled", d.Of({"untitled"})},
        {"/untitled /class " + d.cls + "Plain", {}},
        // The hex forms carry the same text.
        {"/titlehex " + test::HexBytes("plain [1] (X) *.TXT") + " /exact", d.Of({"plain"})},
        {"/classhex " + test::HexBytes(d.cls + "tool"), d.Of({"tool"})},
        {"/exehex " + test::HexBytes("window_script") + " /classhex " + test::HexBytes(d.cls + "plain"), d.Of({"plain"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.switches);
        const RunResult r = RunQvlist("/json " + c.switches);
        const std::vector<Json> records = JsonRecords(r);
        std::multiset<std::string> got, expected;
        for (const Json& record : records)
            if (d.ours.count(reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::stoull(record.at("handle").get<std::string>(), nullptr, 16)))))
                got.insert(record.at("handle").get<std::string>());
        for (const HWND h : c.expected) expected.insert(Hex(h));
        EXPECT_EQ(got, expected);
        EXPECT_EQ(r.exitCode, records.empty() ? 3u : 0u);
        // The same windows in the same order in every format.
        const RunResult csv = RunQvlist("/csv /utf8 /fields handle,title,class " + c.switches);
        const RunResult lines = RunQvlist("/utf8 " + c.switches);
        const RunResult ansi = RunQvlist(c.switches);
        EXPECT_EQ(csv.exitCode, r.exitCode);
        EXPECT_EQ(lines.exitCode, r.exitCode);
        EXPECT_EQ(ansi.exitCode, r.exitCode);
        const auto rows = test::ParseCsv(csv.out);
        ASSERT_EQ(rows.size(), records.size() + 1);
        std::string joined;
        for (std::size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(rows[i + 1][0], records[i].at("handle").get<std::string>());
            joined += test::Blanked(rows[i + 1][1] + " : " + rows[i + 1][2]) + "\r\n";
        }
        EXPECT_EQ(lines.out, joined);
        EXPECT_EQ(test::Lines(ansi.out).size(), records.size());
    }
}

// The hidden window the platform makes for a program's input methods: in
// the plain list, and picked only when /class or /handle names it.
TEST_F(Selection, InputMethodWindowsOnlyWhenNamed) {
    const std::string a = std::to_string(desktop->a.Id());
    const RunResult named = RunQvlist("/class ime /csv /fields handle,pid" + std::string(" /pid ") + a);
    const auto rows = test::ParseCsv(named.out);
    ASSERT_EQ(rows.size(), 2u) << named.out;
    const std::string ime = rows[1][0];
    EXPECT_EQ(RunQvlist("/csv /fields handle /handle " + ime).out, "handle\r\n" + ime + "\r\n");
    EXPECT_NE(RunQvlist("/csv /fields handle").out.find(ime), std::string::npos);
    for (const std::string& switches : {"/pid " + a, "/title ime /pid " + a, "/empty /exe window_script" + std::string()}) {
        SCOPED_TRACE(switches);
        EXPECT_EQ(RunQvlist("/csv /fields handle " + switches).out.find(ime), std::string::npos);
    }
}

TEST_F(Selection, EqualLinesGoByHandle) {
    const RunResult r = RunQvlist("/json /fields handle /class " + desktop->cls + "Twin");
    const auto records = JsonRecords(r);
    ASSERT_EQ(records.size(), 2u);
    const auto low = std::min(desktop->w["twin1"], desktop->w["twin2"]), high = std::max(desktop->w["twin1"], desktop->w["twin2"]);
    EXPECT_EQ(records[0].at("handle").get<std::string>(), Hex(low));
    EXPECT_EQ(records[1].at("handle").get<std::string>(), Hex(high));
}

TEST_F(Selection, JsonGivesEveryFieldAsThePlatformReportsIt) {
    Desktop& d = *desktop;
    const RunResult r = RunQvlist("/json /empty /pid " + std::to_string(d.a.Id()));
    ASSERT_EQ(r.exitCode, 0u) << r.err;
    const auto records = JsonRecords(r);
    const std::vector<std::string> names = {"handle", "pid", "exe", "path", "class", "title", "visible", "minimized",
                                            "maximized", "topmost", "enabled", "hung", "cloaked", "owner", "x", "y",
                                            "width", "height"};
    const std::string exePath = drive::ExeBesideThis("window_script.exe");
    int checked = 0;
    for (const Json& record : records) {
        std::vector<std::string> got;
        for (const auto& m : record.items()) got.push_back(m.key());
        EXPECT_EQ(got, names);
        const HWND h = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::stoull(record.at("handle").get<std::string>(), nullptr, 16)));
        if (!d.ours.count(h)) continue;
        ++checked;
        SCOPED_TRACE(record.at("title").get<std::string>());
        EXPECT_EQ(test::Integer(record.at("pid")), static_cast<long long>(d.a.Id()));
        EXPECT_EQ(record.at("exe").get<std::string>(), "window_script.exe");
        EXPECT_EQ(_stricmp(record.at("path").get<std::string>().c_str(), exePath.c_str()), 0);
        wchar_t cls[256] = {}, title[256] = {};
        GetClassNameW(h, cls, 256);
        InternalGetWindowText(h, title, 256);
        EXPECT_EQ(record.at("class").get<std::string>(), test::Utf8(cls));
        EXPECT_EQ(record.at("title").get<std::string>(), test::Utf8(title));
        const auto state = [&](const char* name) {
            EXPECT_TRUE(record.at(name).is_boolean()) << name;
            return record.at(name).get<bool>();
        };
        EXPECT_EQ(state("visible"), IsWindowVisible(h) != FALSE);
        EXPECT_EQ(state("minimized"), IsIconic(h) != FALSE);
        EXPECT_EQ(state("maximized"), IsZoomed(h) != FALSE);
        EXPECT_EQ(state("topmost"), (GetWindowLongW(h, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0);
        EXPECT_EQ(state("enabled"), IsWindowEnabled(h) != FALSE);
        EXPECT_FALSE(state("hung"));
        EXPECT_FALSE(state("cloaked"));
        const HWND owner = GetWindow(h, GW_OWNER);
        if (owner) EXPECT_EQ(record.at("owner").get<std::string>(), Hex(owner));
        else EXPECT_TRUE(record.at("owner").is_null());
        RECT rect;
        ASSERT_TRUE(GetWindowRect(h, &rect));
        EXPECT_EQ(test::Integer(record.at("x")), rect.left);
        EXPECT_EQ(test::Integer(record.at("y")), rect.top);
        EXPECT_EQ(test::Integer(record.at("width")), rect.right - rect.left);
        EXPECT_EQ(test::Integer(record.at("height")), rect.bottom - rect.top);
    }
    EXPECT_EQ(checked, 17) << "every window of a (the frame of b's app, the untitled one) and none other";
    // The hostile title comes back exactly.
    const auto hostile = JsonRecords(RunQvlist("/json /fields title /handle " + Hex(d.w["hostile"])));
    ASSERT_EQ(hostile.size(), 1u);
    EXPECT_EQ(hostile[0].at("title").get<std::string>(), test::Utf8(d.hostile));
}

TEST_F(Selection, FieldsChooseTheColumnsAndTheirOrder) {
    Desktop& d = *desktop;
    const RunResult csv = RunQvlist("/csv /utf8 /fields owner,TITLE,visible,exe,handle /handle " + Hex(d.w["owned"]));
    EXPECT_EQ(csv.exitCode, 0u) << csv.err;
    EXPECT_EQ(csv.out, "owner,title,visible,exe,handle\r\n" + Hex(d.w["plain"]) + ",owned by plain,true,window_script.exe," +
                           Hex(d.w["owned"]) + "\r\n");
    const RunResult none = RunQvlist("/csv /fields owner,minimized,hung /handle " + Hex(d.w["plain"]));
    EXPECT_EQ(none.out, "owner,minimized,hung\r\n,false,false\r\n");
    const auto json = JsonRecords(RunQvlist("/json /fields width,pid /handle " + Hex(d.w["plain"])));
    ASSERT_EQ(json.size(), 1u);
    ASSERT_EQ(json[0].size(), 2u);
    EXPECT_EQ(json[0].begin().key(), "width");
    EXPECT_EQ(std::next(json[0].begin()).key(), "pid");
    EXPECT_EQ(test::Integer(json[0].at("pid")), static_cast<long long>(d.a.Id()));
}

TEST_F(Selection, NoMatchExitsThreeWithTheFormatsEmptyResult) {
    const std::string none = "/class " + UniqueName("QvNoSuchClass");
    const struct Case {
        std::string switches, out;
    } cases[] = {
        {none, ""},
        {none + " /utf8", ""},
        {"/csv " + none, "handle,pid,class,title\r\n"},
        {"/csv /fields exe,x " + none, "exe,x\r\n"},
        {"/json " + none, "[]\r\n"},
        {"/json /fields title " + none, "[]\r\n"},
        {"/handle 0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.switches);
        test::ExpectNoMatch(RunQvlist(c.switches), c.out);
    }
    // Without a selection an empty list is no failure: there is always a window.
    EXPECT_EQ(RunQvlist("/json").exitCode, 0u);
}

// Reading a window whose program takes no message costs it nothing.
TEST_F(Selection, AHungWindowReadsHungAndHangsNothing) {
    Script hanging;
    const HWND window = hanging.Open(UniqueName("QvHangs"), "stops answering");
    hanging.Do("show 0");
    hanging.Do("hang");
    const DWORD start = GetTickCount();
    while (!IsHungAppWindow(window) && GetTickCount() - start < 20000) Sleep(100);
    ASSERT_TRUE(IsHungAppWindow(window)) << "the platform never called it hung";
    const RunResult r = RunQvlist("/json /fields hung,title /handle " + Hex(window));
    EXPECT_EQ(r.exitCode, 0u) << r.err;
    const auto records = JsonRecords(r);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0].at("hung").get<bool>());
    EXPECT_EQ(records[0].at("title").get<std::string>(), "stops answering");
    // By qvlist's own lifetime, with room for its start on a loaded machine:
    // a wait on the window would last for ever (the run's limit ends it), a
    // message with a time limit at least the 5 s before a thread counts hung.
    EXPECT_LT(r.lifetimeMs, 4000) << "qvlist waited for the hung window";
    hanging.Kill();
}

}  // namespace

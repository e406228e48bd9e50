#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <new>

#include "ChildProcess.h"
#include "FailingAllocator.h"
#include "FailingEnumeration.h"
#include "StringList.h"
#include "TestWindows.h"
#include "Unit1.h"

using test::AnsiCodePage;
using test::Occurrences;
using test::Report;
using test::TestWindow;
using test::UniqueName;
using test::WindowState;

namespace {

struct WindowCase {
    const char* label;
    std::string className, title;
    WindowState state;
    std::string expected;  // the line, or "" for none
    int expectedCount;
};

std::vector<WindowCase> Cases() {
    const std::string c = UniqueName("QvClass"), t = UniqueName("QvTitle");
    const std::string longClass = c + std::string(100 - c.size(), 'k');
    const std::string longTitle = t + std::string(120 - t.size(), 't');
    return {
        {"hidden", c + "H", t + " hidden", WindowState::Hidden, t + " hidden : " + c + "H", 1},
        {"visible", c + "V", t + " visible", WindowState::Visible, t + " visible : " + c + "V", 1},
        {"disabled", c + "D", t + " disabled", WindowState::Disabled, t + " disabled : " + c + "D", 1},
        {"minimised", c + "M", t + " minimised", WindowState::Minimised, t + " minimised : " + c + "M", 1},
        {"long names cut to 79", longClass, longTitle, WindowState::Hidden,
         longTitle.substr(0, 79) + " : " + longClass.substr(0, 79), 1},
        {"separator in title", c + "S", t + " : x", WindowState::Hidden, t + " : x : " + c + "S", 1},
        {"two identical windows", c + "2", t + " twice", WindowState::Hidden, t + " twice : " + c + "2", 2},
    };
}

// The same windows in this process and in a helper process.
class ReportOfWindows : public ::testing::TestWithParam<bool> {};

TEST_P(ReportOfWindows, EachWindowGivesItsLine) {
    const bool otherProcess = GetParam();
    const std::vector<WindowCase> cases = Cases();
    std::vector<std::unique_ptr<TestWindow>> own;
    std::unique_ptr<drive::ChildProcess> maker;
    if (otherProcess) {
        maker = std::make_unique<drive::ChildProcess>("\"" + drive::ExeBesideThis("window_maker.exe") + "\"");
        for (const WindowCase& w : cases)
            for (int i = 0; i < w.expectedCount; ++i) {
                const char* state = w.state == WindowState::Visible ? "visible"
                                    : w.state == WindowState::Minimised ? "minimised" : "hidden";
                maker->Write(w.className + "\t" + w.title + "\t" + state + "\n");
            }
        maker->Write("\n");
        ASSERT_EQ(maker->ReadLine(20000).rfind("ready", 0), 0u);
    } else {
        for (const WindowCase& w : cases)
            for (int i = 0; i < w.expectedCount; ++i)
                own.push_back(std::make_unique<TestWindow>(w.className, w.title, w.state));
    }

    for (bool includeUntitled : {false, true}) {
        const std::vector<std::string> lines = Report(includeUntitled);
        for (const WindowCase& w : cases)
            EXPECT_EQ(Occurrences(lines, w.expected), w.expectedCount)
                << w.label << ", untitled shown: " << includeUntitled << "\n  line: " << w.expected;
    }
}

INSTANTIATE_TEST_SUITE_P(, ReportOfWindows, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "OtherProcess" : "OwnProcess"; });

TEST(Report, UntitledWindowsOnlyWhenAsked) {
    const std::string cls = UniqueName("QvUntitled");
    TestWindow untitled(cls, "");

    const auto without = Report(false);
    EXPECT_EQ(Occurrences(without, " : " + cls), 0);
    for (const std::string& line : without) EXPECT_NE(line.rfind(" : ", 0), 0u) << line;

    EXPECT_EQ(Occurrences(Report(true), " : " + cls), 1);
}

// Consecutive lines never go backwards in the locale's order, and lines it
// calls equal follow byte order.
void ExpectSorted(const std::vector<std::string>& lines) {
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const int c = vcl::CompareLocaleText(lines[i - 1], lines[i]);
        EXPECT_TRUE(c < 0 || (c == 0 && lines[i - 1] <= lines[i]))
            << "line " << i << ": \"" << lines[i - 1] << "\" before \"" << lines[i] << "\"";
    }
}

TEST(Report, WholeReportIsInLocaleOrder) {
    const std::string cls = UniqueName("QvOrder");
    TestWindow a(cls, "co-op"), b(cls, "coop"), c(cls, "Zebra"), d(cls, "_under"), e(cls, "");
    for (bool includeUntitled : {false, true}) {
        SCOPED_TRACE(includeUntitled ? "untitled shown" : "untitled hidden");
        ExpectSorted(Report(includeUntitled));
    }
}

TEST(Report, CaseVariantsStandTogetherInByteOrder) {
    const std::string cls = UniqueName("QvCase");
    TestWindow lower(cls, "qv same words"), upper(cls, "QV SAME WORDS"), mixed(cls, "Qv Same Words");
    const auto lines = Report(false);
    const auto first = std::find(lines.begin(), lines.end(), "QV SAME WORDS : " + cls);
    ASSERT_NE(first, lines.end());
    ASSERT_GE(std::distance(first, lines.end()), 3);
    EXPECT_EQ(first[1], "Qv Same Words : " + cls);
    EXPECT_EQ(first[2], "qv same words : " + cls);
}

TEST(Report, SameWindowsGiveSameText) {
    const std::string cls = UniqueName("QvRepeat");
    TestWindow a(cls, "strasse"), b(cls, "Straße"), c(cls, "STRASSE");
    EXPECT_EQ(Report(true), Report(true));
}

// A window destroyed between the enumeration and its queries: GetClassNameA
// then fails without touching the buffer.

TEST(Report, WindowDestroyedBeforeItsQueriesBorrowsNoText) {
    const std::string killerClass = UniqueName("QvKiller"), victimClass = UniqueName("QvVictim");
    TestWindow doomed(victimClass, "");
    TestWindow killer(killerClass, "", WindowState::Hidden, test::DestroyVictimOnGetText);
    test::victim = doomed.Handle();

    const auto lines = Report(true);
    EXPECT_EQ(test::victim, nullptr) << "the window was not destroyed during the report";
    EXPECT_EQ(Occurrences(lines, " : " + killerClass), 1);
    EXPECT_EQ(Occurrences(lines, " : " + victimClass), 0);
    EXPECT_EQ(Occurrences(lines, " : "), 0) << "a line for a window that no longer exists";
}

TEST(Report, AFailedEnumerationIsAFailure) {
    const std::string cls = UniqueName("QvEnum");
    TestWindow own(cls, "listed");
    vcl::TStringList lines;
    {
        test::FailingEnumeration failing;
        try {
            GatherWindowLines(true, lines);
            ADD_FAILURE() << "a list of " << lines.Count() << " lines from a failed enumeration";
        } catch (const EnumerationFailed& e) {
            EXPECT_EQ(std::string(e.what()).rfind("EnumWindows failed: error 5", 0), 0u) << e.what();
        }
    }
    EXPECT_EQ(lines.Count(), 0u);
    EXPECT_EQ(Occurrences(Report(false), "listed : " + cls), 1) << "the next list is whole";
}

TEST(Report, MemoryRunningOutWhileEnumeratingReachesTheCaller) {
    const std::string cls = UniqueName("QvMemory");
    TestWindow own(cls, "memory test");
    for (int skip = 0; skip < 4; ++skip) {
        SCOPED_TRACE("allocations before the failure: " + std::to_string(skip));
        vcl::TStringList lines;
        {
            test::AllocationFailure failure(skip);
            EXPECT_THROW(GatherWindowLines(true, lines), std::bad_alloc);
            EXPECT_TRUE(failure.Fired());
        }
        EXPECT_EQ(WindowHandles, nullptr);
        EXPECT_EQ(lines.Count(), 0u);
    }
    // And the next report is whole.
    EXPECT_EQ(Occurrences(Report(false), "memory test : " + cls), 1);
}

}  // namespace

namespace {

// What the platform itself answers for a window's title, cut to 79 bytes.
std::string PlatformTitle(HWND window) {
    NameBuffer<char> buffer = {};
    GetWindowTextA(window, buffer, kNameQueryCount);
    return buffer;
}

TEST(Report, HostileTitlesAreShownAsThePlatformReturnsThem) {
    const std::string cls = UniqueName("QvHostile");
    std::string everyByte;
    for (int b = 1; b < 256; ++b) everyByte += static_cast<char>(b);
    struct Title {
        const char* label;
        std::string bytes;
    } titles[] = {
        {"bytes 1 to 79", everyByte.substr(0, 79)},
        {"bytes 80 to 158", everyByte.substr(79, 79)},
        {"bytes 159 to 237", everyByte.substr(158, 79)},
        {"bytes 238 to 255", everyByte.substr(237)},
        {"line breaks", "first\r\nsecond\nthird\r"},
        {"format directives", "%s%n%x%p %%"},
        {"79 characters", std::string(79, '7')},
        {"80 characters", std::string(80, '8')},
        {"81 characters", std::string(81, '9')},
    };
    std::vector<std::unique_ptr<TestWindow>> windows;
    for (const Title& t : titles) {
        windows.push_back(std::make_unique<TestWindow>(cls, "placeholder"));
        ASSERT_TRUE(SetWindowTextA(windows.back()->Handle(), t.bytes.c_str())) << t.label;
    }
    // Characters the code page lacks: a best-fit letter, "?" and a surrogate pair.
    windows.push_back(std::make_unique<TestWindow>(cls, "placeholder"));
    ASSERT_TRUE(SetWindowTextW(windows.back()->Handle(), L"\x0100 \x4E2D \xD834\xDD1E end"));

    const auto lines = Report(false);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const std::string title = PlatformTitle(windows[i]->Handle());
        const char* label = i < std::size(titles) ? titles[i].label : "outside the code page";
        EXPECT_LE(title.size(), 79u) << label;
        EXPECT_EQ(Occurrences(lines, title + " : " + cls), 1) << label;
        if (i < std::size(titles) && titles[i].bytes.size() <= 79) {
            EXPECT_EQ(title, titles[i].bytes) << label << ": the title did not survive the round trip";
        }
    }
    EXPECT_EQ(Occurrences(lines, std::string(79, '8') + " : " + cls), 1);
    EXPECT_EQ(Occurrences(lines, std::string(79, '9') + " : " + cls), 1);
}

}  // namespace

namespace {

// Runs where the ANSI code page is double-byte (the suite runs once under
// code page 932); elsewhere there is nothing to cut in half.
TEST(DoubleByte, CutNeverLeavesHalfACharacter) {
    if (AnsiCodePage() != 932) GTEST_SKIP() << "code page " << GetACP() << " is not double-byte";
    const std::string cls = UniqueName("QvDbcs");
    struct Case {
        const char* label;
        int asciiBefore;
        std::string expectedTitle;  // in code page 932
    } cases[] = {
        {"character across the cut", 78, std::string(78, 'a')},
        {"character ends at the cut", 77, std::string(77, 'a') + "\x82\xA0"},
        {"short title", 3, std::string(3, 'a') + "\x82\xA0"},
    };
    std::vector<std::unique_ptr<TestWindow>> windows;
    for (const Case& c : cases) {
        windows.push_back(std::make_unique<TestWindow>(cls, "placeholder"));
        const std::wstring title = std::wstring(static_cast<std::size_t>(c.asciiBefore), L'a') + L"\x3042";
        ASSERT_TRUE(SetWindowTextW(windows.back()->Handle(), title.c_str()));
    }
    const auto lines = Report(false);
    for (const Case& c : cases) EXPECT_EQ(Occurrences(lines, c.expectedTitle + " : " + cls), 1) << c.label;

    // Wine's own cut never leaves half a character: the trim, given one.
    const std::string cut = std::string(78, 'a') + "\x82";
    EXPECT_EQ(WholeCharacters(cut.data(), cut.size()), 78u) << "a lone lead byte at the cut";
    const std::string whole = std::string(77, 'a') + "\x82\xA0";
    EXPECT_EQ(WholeCharacters(whole.data(), whole.size()), 79u);
    const std::string trailLikeLead = std::string(76, 'a') + "\x82\x82" + "a";  // 0x82 as a second byte
    EXPECT_EQ(WholeCharacters(trailLikeLead.data(), trailLikeLead.size()), 79u);
}

// UTF-8 as the ANSI code page (a choice Windows offers): the cut at 79 bytes
// may fall inside a character of two, three or four bytes. The trim is asked
// for UTF-8 directly; the suite also runs where the ANSI code page is 65001.
TEST(Utf8AnsiCodePage, CutNeverLeavesHalfACharacter) {
    const struct Case {
        const char* label;
        std::string bytes;
        std::size_t whole;
    } cases[] = {
        {"two of three bytes", std::string(77, 'a') + "\xE3\x81", 77},
        {"one of three bytes", std::string(78, 'a') + "\xE3", 78},
        {"three bytes whole", std::string(76, 'a') + "\xE3\x81\x82", 79},
        {"two bytes whole", std::string(77, 'a') + "\xC3\xA9", 79},
        {"one of two bytes", std::string(78, 'a') + "\xC3", 78},
        {"three of four bytes", std::string(76, 'a') + "\xF0\x9D\x84", 76},
        {"four bytes whole", std::string(75, 'a') + "\xF0\x9D\x84\x9E", 79},
        {"plain", std::string(79, 'a'), 79},
        {"short, not cut", "a\xE3", 2},
    };
    for (const Case& c : cases) EXPECT_EQ(WholeCharacters(c.bytes.data(), c.bytes.size(), CP_UTF8), c.whole) << c.label;

    char expected[8] = {};
    if (!GetEnvironmentVariableA("QUORVANE_EXPECT_ACP", expected, sizeof expected) || std::atoi(expected) != 65001)
        return;
    ASSERT_EQ(GetACP(), static_cast<UINT>(CP_UTF8));
    const std::string cls = UniqueName("QvUtf8Acp");
    TestWindow across(cls, "placeholder"), ends(cls, "placeholder");
    ASSERT_TRUE(SetWindowTextW(across.Handle(), (std::wstring(77, L'a') + L"\x3042").c_str()));
    ASSERT_TRUE(SetWindowTextW(ends.Handle(), (std::wstring(76, L'b') + L"\x3042").c_str()));
    const auto lines = Report(false);
    EXPECT_EQ(Occurrences(lines, std::string(77, 'a') + " : " + cls), 1) << "character across the cut";
    EXPECT_EQ(Occurrences(lines, std::string(76, 'b') + "\xE3\x81\x82 : " + cls), 1) << "character ends at the cut";
}

}  // namespace

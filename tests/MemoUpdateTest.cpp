// The memo given a new text changes only the lines that differ, yet ends as
// one WM_SETTEXT would leave it; and a failure on the way leaves it empty.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Application.h"
#include "FailingAllocator.h"
#include "FailingEnumeration.h"
#include "MainFormFixture.h"
#include "TestWindows.h"
#include "TextChanges.h"
#include "Unit1.h"

namespace {

std::wstring Wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

std::string Applied(const std::string& before, const std::string& after, const std::vector<vcl::TChangedRun>& runs) {
    std::string text = before;
    for (auto r = runs.rbegin(); r != runs.rend(); ++r)
        text.replace(r->oldBegin, r->oldEnd - r->oldBegin, after, r->newBegin, r->newEnd - r->newBegin);
    return text;
}

// Random texts of few distinct lines, so that equal lines abound, edited at
// random: the runs found must turn the one into the other, and be few.
TEST(ChangedRuns, TurnTheOldTextIntoTheNew) {
    std::mt19937 random(10);
    const char* const pieces[] = {"a\r\n", "b\r\n", "c\r\n", "", "d", "\r\n", "\r", "\n", "e\r\n"};
    for (int round = 0; round < 2000; ++round) {
        std::string before;
        for (int i = static_cast<int>(random() % 40); i > 0; --i) before += pieces[random() % 9];
        std::string after = before;
        const int edits = static_cast<int>(random() % 5);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = after.empty() ? 0 : random() % (after.size() + 1);
            if (random() % 2 && at < after.size()) after.erase(at, 1 + random() % 4);
            else after.insert(at, pieces[random() % 9]);
        }
        const auto runs = vcl::ChangedRuns(Wide(before), Wide(after), 1000);
        ASSERT_TRUE(runs) << round;
        EXPECT_EQ(Applied(before, after, *runs), after) << "round " << round;
        EXPECT_LE(runs->size(), static_cast<std::size_t>(2 * edits)) << "round " << round;
        if (before == after) {
            EXPECT_TRUE(runs->empty()) << round;
        }
        for (std::size_t i = 1; i < runs->size(); ++i)
            EXPECT_LT((*runs)[i - 1].oldEnd, (*runs)[i].oldBegin) << "runs touch, round " << round;
    }
    EXPECT_FALSE(vcl::ChangedRuns(L"a\r\nb\r\n", L"c\r\nd\r\n", 3)) << "four changed lines, three allowed";
}

std::vector<std::string> Numbered(int count, int from = 0) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) lines.push_back("Window " + std::to_string(100000 + from + i) + " : QvClass");
    return lines;
}

// What the user sees, selects, undoes: compared with a fresh memo.
struct MemoState {
    std::string text;
    DWORD selStart = 0, selEnd = 0;
    LRESULT firstLine = 0;
    int horizontal = 0;
    LONG style = 0;
    bool canUndo = false, modified = false;

    bool operator==(const MemoState& o) const {
        return text == o.text && selStart == o.selStart && selEnd == o.selEnd && firstLine == o.firstLine &&
               horizontal == o.horizontal && style == o.style && canUndo == o.canUndo && modified == o.modified;
    }
    friend std::ostream& operator<<(std::ostream& out, const MemoState& s) {
        return out << s.text.size() << " characters, selection " << s.selStart << "-" << s.selEnd
                   << ", first line " << s.firstLine << ", horizontal " << s.horizontal
                   << ", style " << std::hex << s.style << std::dec
                   << (s.canUndo ? ", can undo" : "") << (s.modified ? ", modified" : "");
    }
};

MemoState StateOf(HWND memo) {
    MemoState s;
    const LRESULT length = SendMessageA(memo, WM_GETTEXTLENGTH, 0, 0);
    std::vector<char> text(static_cast<std::size_t>(length) + 1);
    s.text.assign(text.data(), static_cast<std::size_t>(
                                   SendMessageA(memo, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    SendMessageA(memo, EM_GETSEL, reinterpret_cast<WPARAM>(&s.selStart), reinterpret_cast<LPARAM>(&s.selEnd));
    s.firstLine = SendMessageA(memo, EM_GETFIRSTVISIBLELINE, 0, 0);
    s.horizontal = GetScrollPos(memo, SB_HORZ);
    s.style = GetWindowLongA(memo, GWL_STYLE);
    s.canUndo = SendMessageA(memo, EM_CANUNDO, 0, 0) != 0;
    s.modified = SendMessageA(memo, EM_GETMODIFY, 0, 0) != 0;
    return s;
}

// A selection, a view scrolled down, something to undo, the modified flag:
// all of it is gone after WM_SETTEXT.
void Disturb(HWND memo) {
    SendMessageA(memo, EM_SETSEL, 30, 40);
    const LRESULT length = SendMessageA(memo, WM_GETTEXTLENGTH, 0, 0);
    if (length >= 40) {
        // The same ten characters again, but now there is something to undo.
        std::string all(static_cast<std::size_t>(length) + 1, '\0');
        SendMessageA(memo, WM_GETTEXT, all.size(), reinterpret_cast<LPARAM>(&all[0]));
        SendMessageA(memo, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(all.substr(30, 10).c_str()));
        SendMessageA(memo, EM_SETSEL, 30, 40);
    }
    SendMessageA(memo, WM_VSCROLL, SB_BOTTOM, 0);
    SendMessageA(memo, EM_SETMODIFY, TRUE, 0);
}

void Type(HWND memo, std::size_t at, const std::string& text) {
    SendMessageA(memo, EM_SETSEL, at, static_cast<LPARAM>(at));
    for (char c : text) SendMessageA(memo, WM_CHAR, static_cast<unsigned char>(c), 0);
}

class MemoUpdate : public ::testing::TestWithParam<bool> {
protected:
    // Shown windows are made once: each one destroyed costs Wine about 2 s
    // without a window manager.
    void SetUp() override {
        for (auto* f : {&form, &fresh}) {
            *f = std::make_unique<TForm1>();
            (*f)->LoadLayout();
            if (GetParam()) (*f)->Show();
        }
        banner = form->Memo1->Text();
        form->Memo1->SetScrollBars(vcl::ssBoth);
    }
    HWND Memo() const { return form->Memo1->Handle(); }
    // One WM_SETTEXT into a memo that never held anything else.
    MemoState Reference(const std::string& text) {
        fresh->Memo1->SetScrollBars(vcl::ssBoth);
        SendMessageA(fresh->Memo1->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        return StateOf(fresh->Memo1->Handle());
    }

    std::unique_ptr<TForm1> form, fresh;
    std::string banner;
};

enum class Way { Unchanged, InPlace, Whole };

// WM_SETTEXT sent to one window of this thread while it lives: an update in
// place that went wrong would be hidden by the whole text set after it.
class SetTextCounter {
public:
    explicit SetTextCounter(HWND window) {
        window_ = window;
        count_ = 0;
        hook_ = SetWindowsHookExA(WH_CALLWNDPROC, Count, nullptr, GetCurrentThreadId());
    }
    ~SetTextCounter() { UnhookWindowsHookEx(hook_); }
    SetTextCounter(const SetTextCounter&) = delete;
    SetTextCounter& operator=(const SetTextCounter&) = delete;
    bool Hooked() const { return hook_ != nullptr; }
    int Count() const { return count_; }

private:
    static LRESULT CALLBACK Count(int code, WPARAM wp, LPARAM lp) {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lp);
        if (code == HC_ACTION && sent->hwnd == window_ && sent->message == WM_SETTEXT) ++count_;
        return CallNextHookEx(nullptr, code, wp, lp);
    }
    static inline HWND window_ = nullptr;
    static inline int count_ = 0;
    HHOOK hook_;
};

TEST_P(MemoUpdate, EndsAsOneSetTextLeavesIt) {
    const std::vector<std::string> base = Numbered(3000);
    const std::string baseText = test::Joined(base);
    auto edited = [&](auto change) {
        std::vector<std::string> lines = base;
        change(lines);
        return test::Joined(lines);
    };
    const struct {
        const char* label;
        std::string before;  // "" for the banner
        std::string typed;   // typed into the middle of the old text
        std::string after;
        Way way;
    } cases[] = {
        {"no change", baseText, "", baseText, Way::Unchanged},
        {"one line in the middle", baseText, "",
         edited([](auto& l) { l[1500] = "Window 101500 retitled : QvClass"; }), Way::InPlace},
        {"first and last line", baseText, "",
         edited([](auto& l) {
             l.front() = "A first : QvClass";
             l.back() = "Z last : QvClass";
         }),
         Way::InPlace},
        {"lines added and removed", baseText, "",
         edited([](auto& l) {
             l.erase(l.begin() + 2500);
             l.erase(l.begin() + 10);
             l.insert(l.begin() + 700, "Window 100700 opened : QvNew");
             l.insert(l.begin() + 2000, {"Window 102000a : QvNew", "Window 102000b : QvNew"});
             l.push_back("Zulu : QvNew");
         }),
         Way::InPlace},
        {"all lines", baseText, "", test::Joined(Numbered(3000, 5000)), Way::Whole},
        {"typed text", baseText, "typed by hand\r\nand more", baseText, Way::InPlace},
        {"banner before the first click", "", "", baseText, Way::Whole},
        {"emptied", baseText, "", "", Way::Whole},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string& before = c.before.empty() ? banner : c.before;
        SendMessageA(Memo(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(before.c_str()));
        Disturb(Memo());
        const MemoState disturbed = StateOf(Memo());
        ASSERT_TRUE(disturbed.canUndo && disturbed.modified && disturbed.selStart == 30) << disturbed;
        ASSERT_TRUE(disturbed.firstLine > 0 || before == banner) << disturbed;
        if (!c.typed.empty()) Type(Memo(), before.size() / 2, c.typed);
        const std::string current = form->Memo1->Text();
        const auto plan = vcl::PlanInPlaceUpdate(Wide(current), Wide(c.after));
        EXPECT_EQ(!plan ? Way::Whole : plan->empty() ? Way::Unchanged : Way::InPlace, c.way);

        {
            SetTextCounter setTexts(Memo());
            ASSERT_TRUE(setTexts.Hooked());
            form->Memo1->SetText(c.after);
            EXPECT_EQ(setTexts.Count(), c.way == Way::Whole ? 1 : 0) << "WM_SETTEXT sent";
        }
        EXPECT_EQ(StateOf(Memo()), Reference(c.after));
    }
}

INSTANTIATE_TEST_SUITE_P(HiddenAndShown, MemoUpdate, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Shown" : "Hidden"; });

// A hidden memo holding 1,000 lines, and a text that differs in a few.
class InPlace : public ::testing::Test {
protected:
    void SetUp() override {
        form.LoadLayout();
        form.Memo1->SetScrollBars(vcl::ssBoth);
        form.Memo1->SetText(before);
    }
    template <class Change>
    std::string After(Change change) {
        std::vector<std::string> lines = Numbered(1000);
        change(lines);
        const std::string after = test::Joined(lines);
        EXPECT_TRUE(vcl::PlanInPlaceUpdate(Wide(before), Wide(after))) << "would be replaced whole";
        return after;
    }

    TForm1 form;
    const std::string before = test::Joined(Numbered(1000));
};

// Memory running out at any allocation of an in-place update: the memo is
// left empty, never with part of the old text and part of the new.
TEST_F(InPlace, MemoryRunningOutLeavesTheMemoEmpty) {
    const std::string after = After([](auto& lines) {
        lines[10] = "Window retitled : QvClass";
        lines.erase(lines.begin() + 900);
    });
    int allocations;
    {
        test::AllocationCounter counter;
        form.Memo1->SetText(after);
        allocations = counter.Count();
    }
    ASSERT_GT(allocations, 3);
    for (int skip = 0; skip < allocations; ++skip) {
        SCOPED_TRACE("allocations before the failure: " + std::to_string(skip));
        form.Memo1->SetText(before);
        {
            test::AllocationFailure failure(skip);
            EXPECT_THROW(form.Memo1->SetText(after), std::bad_alloc);
        }
        EXPECT_EQ(form.Memo1->Text(), "");
    }
    form.Memo1->SetText(after);
    EXPECT_EQ(form.Memo1->Text(), after);
}

// An edit held to a small text limit drops part of what EM_REPLACESEL gives
// it; the memo notices and takes the whole text.
TEST_F(InPlace, AnEditThatDropsTextStillEndsWithTheWholeText) {
    const std::string after = After([](auto& lines) { lines[500] += " and a much longer title than it had"; });
    SendMessageA(form.Memo1->Handle(), EM_SETLIMITTEXT, before.size(), 0);
    form.Memo1->SetText(after);
    EXPECT_EQ(form.Memo1->Text(), after);
}

// A click whose report differs from the memo in a few lines, failing at its
// last allocations, where the memo is updated: cleared and reported.
using MemoUpdateFailure = test::MainForm;

// The window list failing is an error shown as others are, never an empty
// report.
TEST_F(MemoUpdateFailure, AClickWhoseWindowListFailsShowsTheError) {
    test::TestWindow own(test::UniqueName("QvEnumClick"), "before the failure");
    Click();
    ASSERT_EQ(errors.size(), 0u);
    {
        test::FailingEnumeration failing;
        Click();
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("EnumWindows failed: error 5", 0), 0u) << errors[0];
    errors.clear();
    Click();
    EXPECT_EQ(MemoText(), test::Joined(test::Report(false)));
}

TEST_F(MemoUpdateFailure, AClickFailingInTheUpdateClearsTheMemo) {
    std::vector<std::unique_ptr<test::TestWindow>> windows;
    const std::string cls = test::UniqueName("QvUpdate");
    for (int i = 0; i < 2000; ++i)
        windows.push_back(std::make_unique<test::TestWindow>(cls, "update window " + std::to_string(1000 + i)));
    const auto change = [&](int round) {
        SetWindowTextA(windows[static_cast<std::size_t>(100 + round)]->Handle(), ("renamed " + std::to_string(round)).c_str());
    };
    Click();
    change(0);
    int allocations;
    {
        test::AllocationCounter counter;
        Click();
        allocations = counter.Count();
    }
    ASSERT_EQ(errors.size(), 0u);
    for (int back = 1; back <= 25 && back <= allocations; ++back) {
        SCOPED_TRACE("failing at allocation " + std::to_string(allocations - back) + " of " + std::to_string(allocations));
        change(back);
        {
            test::AllocationFailure failure(allocations - back);
            Click();
            ASSERT_TRUE(failure.Fired());
        }
        ASSERT_EQ(errors, std::vector<std::string>{"Out of memory."});
        errors.clear();
        EXPECT_EQ(MemoText(), "");
        Click();
        EXPECT_EQ(MemoText(), test::Joined(test::Report(false)));
    }
}

}  // namespace

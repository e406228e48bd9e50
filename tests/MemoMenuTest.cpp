// The memo's context menu: the text box's own commands, then the window the
// line came from. Opened as the user opens it (WM_CONTEXTMENU at a line, or
// from the keyboard) and answered from another thread while its loop runs.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Application.h"
#include "ChildProcess.h"
#include "ConsoleRun.h"
#include "ContextMenu.h"
#include "MainFormFixture.h"
#include "ProcessImage.h"
#include "QvlistSupport.h"
#include "ScriptedWindows.h"
#include "TestWindows.h"
#include "TextCodes.h"
#include "Unit1.h"
#include "WindowReading.h"

namespace {

const std::vector<std::string> kCaptions = {
    "&Undo", "Cu&t", "&Copy", "&Paste", "&Delete", "-", "Select &All", "-", "Copy window t&itle",
    "Copy window c&lass", "Copy AutoHotkey s&elector", "Copy qvlist comma&nd", "&Bring window to front",
    "Window p&roperties...", "-", "&Find window by pointing"};
enum Item { kUndo, kCut, kCopy, kPaste, kDelete, kSelectAll = 6, kTitle = 8, kClass, kAutoHotkey, kQvlist, kFront,
            kProperties };
constexpr std::size_t kKeyboard = static_cast<std::size_t>(-1);

// A top-level window with a wide class and title: names outside the code page.
class WideWindow {
public:
    WideWindow(const std::wstring& className, const std::wstring& title) : className_(className) {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = className_.c_str();
        RegisterClassW(&wc);
        handle_ = CreateWindowExW(0, className_.c_str(), title.c_str(), WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                  nullptr, wc.hInstance, nullptr);
    }
    ~WideWindow() {
        DestroyWindow(handle_);
        UnregisterClassW(className_.c_str(), GetModuleHandleW(nullptr));
    }
    HWND Handle() const { return handle_; }

private:
    std::wstring className_;
    HWND handle_ = nullptr;
};

std::wstring Wide(const std::string& text) { return Widen(text, CP_ACP); }
std::string Ansi(const std::wstring& text) { return Narrow(text, CP_ACP); }

// The test program's file name, as the menu names its windows' program.
std::wstring OwnProgram() {
    const WideString name = ProcessImageName(GetCurrentProcessId());
    return {name.begin(), name.end()};
}

// As an ANSI text box of Windows answers under a double-byte code page: its
// character positions count bytes (Wine's count characters). Only the
// answers the menu reads and the selection it is given; one at a time.
class ByteCountingMemo {
public:
    explicit ByteCountingMemo(HWND memo) : memo_(memo) {
        platform_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(memo_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ByteCountingMemo::Proc)));
    }
    ~ByteCountingMemo() { SetWindowLongPtrA(memo_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(platform_)); }
    ByteCountingMemo(const ByteCountingMemo&) = delete;
    ByteCountingMemo& operator=(const ByteCountingMemo&) = delete;

private:
    static LRESULT Bytes(HWND memo, LRESULT characters) {
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(memo)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(memo, &text[0], static_cast<int>(text.size()))));
        return static_cast<LRESULT>(Ansi(text.substr(0, static_cast<std::size_t>(characters))).size());
    }
    static LRESULT Characters(HWND memo, WPARAM bytes) {
        std::string text(static_cast<std::size_t>(GetWindowTextLengthA(memo)) + 1, '\0');
        text.resize(static_cast<std::size_t>(GetWindowTextA(memo, &text[0], static_cast<int>(text.size()))));
        return static_cast<LRESULT>(Wide(text.substr(0, bytes)).size());
    }
    static LRESULT CALLBACK Proc(HWND memo, UINT message, WPARAM wp, LPARAM lp) {
        const auto platform = [&](WPARAM w) { return CallWindowProcA(platform_, memo, message, w, lp); };
        try {
            if (message == EM_SETSEL)
                return CallWindowProcA(platform_, memo, message, static_cast<WPARAM>(Characters(memo, wp)),
                                       Characters(memo, static_cast<WPARAM>(lp)));
            return Answer(memo, message, wp, platform);
        } catch (...) {
            return platform(wp);  // never through the window procedure
        }
    }
    template <class Platform>
    static LRESULT Answer(HWND memo, UINT message, WPARAM wp, const Platform& platform) {
        switch (message) {
        case EM_CHARFROMPOS: {
            const LRESULT found = platform(wp);
            return found == -1 ? found : MAKELRESULT(Bytes(memo, LOWORD(found)), HIWORD(found));
        }
        case EM_LINEINDEX: {
            const LRESULT start = platform(wp);
            return start < 0 ? start : Bytes(memo, start);
        }
        case EM_LINELENGTH: {
            const LRESULT start = Characters(memo, wp);
            return Bytes(memo, start + platform(static_cast<WPARAM>(start))) - Bytes(memo, start);
        }
        default: return platform(wp);
        }
    }

    HWND memo_;
    static inline WNDPROC platform_ = nullptr;
};

class MemoMenu : public test::MainForm {
protected:
    void SetUp() override {
        MainForm::SetUp();
        form->Show();
        SetForegroundWindow(form->Handle());
    }

    HWND Memo() const { return form->Memo1->Handle(); }

    // The index of the memo's line, which must be there once.
    std::size_t LineOf(const std::string& line) {
        const auto lines = test::Lines(MemoText());
        EXPECT_EQ(test::Occurrences(lines, line), 1) << line;
        return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
    }

    // Where the menu is asked for: at the memo's line (kKeyboard: as Shift+F10
    // asks, at the caret) or at a character of its wide text.
    LPARAM AtLine(std::size_t line) const {
        return line == kKeyboard ? -1 : AtPoint(test::PointOfLine(Memo(), line));
    }
    LPARAM AtCharacter(std::size_t index) const { return AtPoint(test::PointOfCharacter(Memo(), index)); }
    static LPARAM AtPoint(POINT p) { return MAKELPARAM(p.x, p.y); }

    // Opens the menu there, reads its items and picks the item of `key` (0:
    // none). A message box the item shows is read into `box` and closed.
    std::vector<test::ShownItem> OpenMenuAt(LPARAM at, char key, std::wstring* box = nullptr) {
        std::vector<test::ShownItem> items;
        std::unique_ptr<test::WindowWatcher> boxWatcher;
        if (box)
            boxWatcher = std::make_unique<test::WindowWatcher>(GetCurrentProcessId(), "#32770", [box](HWND dialog) {
                wchar_t title[64] = {};
                GetWindowTextW(dialog, title, 64);
                *box = std::wstring(title) + L"\n" + test::DialogText(dialog);
                PostMessageW(dialog, WM_COMMAND, IDOK, 0);
            });
        test::WindowWatcher menu(GetCurrentProcessId(), "#32768", [&items, key](HWND window) {
            items = test::MenuItems(window);
            test::PressInMenu(window, key);
        });
        SendMessageW(Memo(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Memo()), at);
        EXPECT_TRUE(menu.Seen()) << "no menu";
        EXPECT_FALSE(menu.ClosedByForce()) << "the menu took no key";
        if (boxWatcher) {
            EXPECT_TRUE(boxWatcher->Seen()) << "no message box";
            EXPECT_FALSE(boxWatcher->ClosedByForce()) << "the message box was not answered";
        }
        return items;
    }
    std::vector<test::ShownItem> OpenMenu(std::size_t line, char key, std::wstring* box = nullptr) {
        return OpenMenuAt(AtLine(line), key, box);
    }

    // What an item put on the clipboard.
    std::wstring CopiedAt(LPARAM at, char key) {
        test::EmptyTheClipboard();
        OpenMenuAt(at, key);
        return test::ClipboardText();
    }
    std::wstring Copied(std::size_t line, char key) { return CopiedAt(AtLine(line), key); }

    // The handle the properties box names.
    std::wstring PropertiesHandle(LPARAM at, std::wstring* box = nullptr) {
        std::wstring text;
        OpenMenuAt(at, 'r', &text);
        if (box) *box = text;
        const std::wstring label = L"Handle: ";
        const auto start = text.find(label);
        if (start == std::wstring::npos) return L"(none)";
        return text.substr(start + label.size(), text.find(L"\r\n", start) - start - label.size());
    }

    // Where the memo's wide text holds `part`, which must be there once.
    std::size_t CharacterOf(const std::wstring& part) {
        const std::wstring text = MemoWideText();
        const auto at = text.find(part);
        EXPECT_NE(at, std::wstring::npos) << Ansi(part);
        EXPECT_EQ(text.find(part, at + 1), std::wstring::npos) << Ansi(part) << " twice";
        return at;
    }
    // The selection, as the platform's own count gives it.
    std::wstring SelectedText() const {
        DWORD start = 0, end = 0;
        SendMessageW(Memo(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return MemoWideText().substr(start, end - start);
    }
    std::wstring MemoWideText() const {
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(Memo())) + 1, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(Memo(), &text[0], static_cast<int>(text.size()))));
        return text;
    }
};

std::vector<bool> Greyed(const std::vector<test::ShownItem>& items) {
    std::vector<bool> greyed;
    // Wine shows separators greyed; the platform's are neither.
    for (const auto& item : items) greyed.push_back(item.caption != "-" && item.grayed);
    return greyed;
}

TEST_F(MemoMenu, ItsItemsAndTheirKeys) {
    const auto items = OpenMenu(1, 0);
    std::vector<std::string> captions;
    for (const auto& item : items) captions.push_back(item.caption);
    EXPECT_EQ(captions, kCaptions);
    std::set<char> keys;
    for (const std::string& caption : kCaptions) {
        const auto amp = caption.find('&');
        if (caption == "-") continue;
        ASSERT_NE(amp, std::string::npos) << caption;
        EXPECT_TRUE(keys.insert(static_cast<char>(std::tolower(static_cast<unsigned char>(caption[amp + 1])))).second) << caption << ": a key used twice";
    }
}

// The six line items act only on a line of the last report, the window ones
// only while that window lives.
TEST_F(MemoMenu, LineItemsAreOfferedOnlyForALineOfTheLastReport) {
    const std::string cls = test::UniqueName("QvMenuState");
    auto helper = std::make_unique<test::TestWindow>(cls, "menu state");
    test::TestWindow other(test::UniqueName("QvMenuOther"), "menu other");
    const std::string line = "menu state : " + cls;
    struct Case {
        const char* label;
        bool click;
        std::function<void()> then;
        bool onLine;  // the helper's line, else the banner's line 1
        bool copies, window;
    };
    const Case cases[] = {
        {"the banner", false, nullptr, false, false, false},
        {"a report line", true, nullptr, true, true, true},
        {"typed into another line", true,
         [&] {
             SendMessageW(Memo(), EM_SETSEL, 0, 0);
             SendMessageW(Memo(), WM_CHAR, 'x', 1);
         },
         true, false, false},
        {"typed, then undone", true,
         [&] {
             SendMessageW(Memo(), EM_SETSEL, 0, 0);
             SendMessageW(Memo(), WM_CHAR, 'x', 1);
             SendMessageW(Memo(), EM_UNDO, 0, 0);
         },
         true, false, false},
        {"text set since, not by a click", true, [&] { form->Memo1->SetText(MemoText() + "more\r\n"); },
         true, false, false},
        {"its window gone", true, [&] { helper->Destroy(); }, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        helper = std::make_unique<test::TestWindow>(cls, "menu state");
        form->Memo1->SetText("\r\nQuorvane\r\n");
        if (c.click) Click();
        const std::size_t at = c.onLine ? LineOf(line) : 1;
        if (c.then) c.then();
        const auto greyed = Greyed(OpenMenu(at, 0));
        ASSERT_EQ(greyed.size(), kCaptions.size());
        for (int i : {kTitle, kClass, kAutoHotkey, kQvlist}) EXPECT_EQ(greyed[i], !c.copies) << kCaptions[i];
        for (int i : {kFront, kProperties}) EXPECT_EQ(greyed[i], !c.window) << kCaptions[i];
    }
}

// The folder of qvlist.exe first on the PATH, where a user keeps it, while
// the object lives.
class QvlistOnPath {
public:
    QvlistOnPath() {
        std::vector<wchar_t> path(32767);
        path.resize(GetEnvironmentVariableW(L"PATH", path.data(), static_cast<DWORD>(path.size())));
        old_.assign(path.begin(), path.end());
        SetEnvironmentVariableW(L"PATH", (Wide(drive::ExeBesideThis("..")) + L";" + old_).c_str());
    }
    ~QvlistOnPath() { SetEnvironmentVariableW(L"PATH", old_.c_str()); }
    QvlistOnPath(const QvlistOnPath&) = delete;
    QvlistOnPath& operator=(const QvlistOnPath&) = delete;

private:
    std::wstring old_;
};

// The command pasted into cmd (delayed expansion on) and run to its end.
// Wine's cmd says it cannot recognise a program it found whenever starting
// it fails, which Wine now and then does: that once more.
test::RunResult Pasted(const std::wstring& command) {
    const QvlistOnPath onPath;
    test::RunResult run = test::RunConsoleProgram(L"cmd.exe /v:on /c " + command);
    if (run.exitCode == 9009 && run.err.find("Can't recognize") != std::string::npos)
        run = test::RunConsoleProgram(L"cmd.exe /v:on /c " + command);
    return run;
}

std::wstring Replaced(std::wstring text, const std::wstring& what, const std::wstring& with) {
    for (std::size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// Each copy names the line's window; the qvlist command, pasted into cmd,
// runs qvlist alone, which lists that window alone beside a titled one of
// the same class and program. MARK: a file that only a command smuggled in
// through the title or class would make.
TEST_F(MemoMenu, CopiesNameTheLinesWindowExactly) {
    const std::wstring exe = OwnProgram();
    ASSERT_FALSE(exe.empty());
    const struct {
        const char* label;
        std::wstring title, className;
    } cases[] = {
        {"plain", L"plain title", L"QvCopyPlain"},
        {"quotes", L"say \"hi\" \"\"", L"QvCopy \"Quoted\" class"},
        {"backslashes, trailing ones too", L"C:\\dir\\ \\\"x\\\\", L"QvCopy\\Back\\"},
        {"a trailing backslash", L"C:\\dir\\", L"QvCopyBack"},
        {"the separator in the title", L"a : b : c", L"QvCopy : Sep"},
        {"outside the code page", L"\u0100 snow \u2603 clef \U0001D11E", L"QvCopy\u2603Wide"},
        {"outside the code page, with a quote", L"\u2603 \"&echo>MARK", L"QvCopyWideQuote"},
        {"untitled", L"", L"QvCopyUntitled"},
        {"a command after a quote", L"x\" & echo>MARK & \"", L"QvCopyAfterQuote"},
        {"cmd's operators", L"& echo>MARK | echo>MARK ^ < > (b)", L"QvCopy&|<>^"},
        {"cmd's expansions", L"%PATH% !PATH! 100%", L"QvCopyPercent"},
        {"PowerShell's", L"$HOME $(echo>MARK) `t \u2018q\u2019 \u201Cq\u201D", L"QvCopyDollar"},
        {"every one together", L"x\" & echo>MARK | < > ^ %PATH% !P! $(a) `t \"", L"QvCopyAll"},
        {"a line feed", L"one\necho>MARK", L"QvCopyLineFeed"},
        {"a switch's spelling", L"/all", L"QvCopySlash"},
        {"a dash first", L"-close", L"QvCopyDash"},
        {"a command in the class", L"class", L"QvCopy\"&echo>MARK&\""},
    };
    const std::string mark = test::UniqueName("qvmark");
    form->CheckBox1->SetChecked(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::wstring title = Replaced(c.title, L"MARK", Wide(mark));
        const std::wstring cls = Replaced(c.className, L"MARK", Wide(mark)) + Wide(test::UniqueName(""));
        WideWindow window(cls, title), other(cls, L"other title");
        ASSERT_TRUE(window.Handle() && other.Handle());
        Click();
        const std::wstring name = title + L" : " + cls;
        const std::size_t line = LineOf(Ansi(name));

        EXPECT_EQ(Copied(line, 'i'), title);
        EXPECT_EQ(Copied(line, 'l'), cls);
        EXPECT_EQ(Copied(line, 'e'), (title.empty() ? L"" : title + L" ") + L"ahk_class " + cls + L" ahk_exe " + exe);

        const std::wstring command = Copied(line, 'n');
        const test::RunResult run = Pasted(command);
        const bool utf8 = Wide(Ansi(title + cls)) != title + cls;
        EXPECT_EQ(run.exitCode, 0u) << Ansi(command) << "\n" << run.err;
        EXPECT_EQ(run.out, test::Blanked(utf8 ? test::Utf8(name) : Ansi(name)) + "\r\n") << Ansi(command);
        EXPECT_EQ(GetFileAttributesA(mark.c_str()), INVALID_FILE_ATTRIBUTES) << "the command ran another: " << Ansi(command);
        DeleteFileA(mark.c_str());
    }
}

// Under a double-byte code page the line cuts a long title at 79 bytes and
// /utf8 reads it cut at 79 characters: the command holds the title qvlist
// reads, with /utf8 (a class outside the code page) and without.
class MemoMenuDoubleByte : public MemoMenu {};

TEST_F(MemoMenuDoubleByte, ALongTitlesCommandPicksItsWindow) {
    if (test::AnsiCodePage() != 932) GTEST_SKIP() << "code page " << GetACP() << " is not double-byte";
    const std::wstring title(45, L'\u3042');
    for (const std::wstring stem : {L"QvDbcs\u2603", L"QvDbcs"}) {
        const std::wstring cls = stem + Wide(test::UniqueName(""));
        const bool utf8 = Wide(Ansi(cls)) != cls;
        SCOPED_TRACE(utf8 ? "/utf8" : "the code page");
        WideWindow window(cls, title);
        ASSERT_TRUE(window.Handle());
        Click();
        const std::wstring command = Copied(LineOf(Ansi(title.substr(0, 39)) + " : " + Ansi(cls)), 'n');
        EXPECT_EQ(command.find(L" /utf8") != std::wstring::npos, utf8) << test::Utf8(command);
        const test::RunResult run = Pasted(command);
        EXPECT_EQ(run.exitCode, 0u) << test::Utf8(command) << "\n" << run.err;
        const std::wstring shown = utf8 ? title : title.substr(0, 39);
        EXPECT_EQ(run.out, (utf8 ? test::Utf8(shown + L" : " + cls) : Ansi(shown + L" : " + cls)) + "\r\n");
    }
}

// A store app's frame is the frame host's window showing the app's own as
// its child: qvlist's /exe matches the app's program (as its /json names
// it), AutoHotkey's ahk_exe the host's.
TEST_F(MemoMenu, AFramesQvlistCommandNamesTheAppItShows) {
    const std::wstring host = OwnProgram();
    const std::wstring title = Wide(test::UniqueName("QvCopyFrame"));
    WideWindow frame(L"ApplicationFrameWindow", title);
    ASSERT_TRUE(frame.Handle());
    test::ScriptedWindows app;
    app.Open("Windows.UI.Core.CoreWindow", "the app");
    app.Do("adopt 0 " + std::to_string(reinterpret_cast<UINT_PTR>(frame.Handle())));
    Click();
    const std::size_t line = LineOf(Ansi(title) + " : ApplicationFrameWindow");
    EXPECT_EQ(Copied(line, 'e'), title + L" ahk_class ApplicationFrameWindow ahk_exe " + host);
    EXPECT_EQ(Copied(line, 'n'),
              L"qvlist /title \"" + title + L"\" /exact /class ApplicationFrameWindow /exe window_script.exe");
}

// The platform's commands, picked from the menu, do what they do from the
// platform's own menu, and are offered when it offers them.
TEST_F(MemoMenu, TheTextBoxsOwnCommands) {
    const std::string banner = MemoText();
    const auto length = static_cast<LPARAM>(banner.size());
    DWORD start = 0, end = 0;

    test::EmptyTheClipboard();
    auto greyed = Greyed(OpenMenu(1, 'a'));
    EXPECT_EQ(greyed, (std::vector<bool>{true, true, true, true, true, false, false, false, true, true, true, true,
                                         true, true, false, false}))
        << "fresh, no selection, empty clipboard; the finder always offered";
    SendMessageW(Memo(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, static_cast<DWORD>(length)) << "Select All";

    SendMessageW(Memo(), EM_SETSEL, 0, length);
    greyed = Greyed(OpenMenu(kKeyboard, 'c'));
    EXPECT_FALSE(greyed[kCut] || greyed[kCopy] || greyed[kDelete]) << "a selection";
    EXPECT_TRUE(greyed[kSelectAll]) << "everything is selected already";
    EXPECT_EQ(test::ClipboardText(), Wide(banner)) << "Copy";

    SendMessageW(Memo(), EM_SETSEL, length, length);
    greyed = Greyed(OpenMenu(kKeyboard, 'p'));
    EXPECT_FALSE(greyed[kPaste]) << "text on the clipboard";
    EXPECT_EQ(MemoText(), banner + banner) << "Paste";

    greyed = Greyed(OpenMenu(kKeyboard, 'u'));
    EXPECT_FALSE(greyed[kUndo]) << "after a paste";
    EXPECT_EQ(MemoText(), banner) << "Undo";

    SendMessageW(Memo(), EM_SETSEL, 0, 2);
    OpenMenu(kKeyboard, 't');
    EXPECT_EQ(MemoText(), banner.substr(2)) << "Cut";
    EXPECT_EQ(test::ClipboardText(), L"\r\n");
    SendMessageW(Memo(), EM_SETSEL, 0, 8);
    OpenMenu(kKeyboard, 'd');
    EXPECT_EQ(MemoText(), banner.substr(10)) << "Delete";
    EXPECT_EQ(test::ClipboardText(), L"\r\n") << "Delete put its text on the clipboard";
}

TEST_F(MemoMenu, TwinLinesEachNameTheirOwnWindow) {
    const std::string cls = test::UniqueName("QvTwin");
    test::TestWindow first(cls, "twin", test::WindowState::Visible), second(cls, "twin");
    Click();
    const auto lines = test::Lines(MemoText());
    const auto at = std::find(lines.begin(), lines.end(), "twin : " + cls);
    ASSERT_NE(at, lines.end());
    ASSERT_EQ(*(at + 1), "twin : " + cls);
    const auto line = static_cast<std::size_t>(at - lines.begin());

    std::set<std::wstring> handles;
    for (std::size_t twin : {line, line + 1}) {
        std::wstring box;
        const std::wstring handle = PropertiesHandle(AtLine(twin), &box);
        handles.insert(handle);
        EXPECT_TRUE(handle == Wide(HandleText(first.Handle())) || handle == Wide(HandleText(second.Handle()))) << Ansi(box);
        const bool shown = handle == Wide(HandleText(first.Handle()));
        // The platform's own size: at a high DPI a captioned window is kept wider than asked.
        RECT rect = {};
        GetWindowRect(shown ? first.Handle() : second.Handle(), &rect);
        const std::wstring size = L"Size: " + std::to_wstring(rect.right - rect.left) + L" x " +
                                  std::to_wstring(rect.bottom - rect.top);
        for (const std::wstring& fact :
             {std::wstring(L"Window properties\n"), L"Process id: " + std::to_wstring(GetCurrentProcessId()),
              L"Program: " + OwnProgram(), L"Class: " + Wide(cls), std::wstring(L"Title: twin"),
              size,
              std::wstring(L"Visible: ") + (shown ? L"yes" : L"no"), std::wstring(L"Minimised: no"),
              std::wstring(L"Enabled: yes"), std::wstring(L"Hung: no")})
            EXPECT_NE(box.find(fact), std::wstring::npos) << Ansi(fact) << " in\n" << Ansi(box);
    }
    EXPECT_EQ(handles.size(), 2u) << "both lines named one window";
}

// The text box breaks lines at a title's LF as at its CR LF: the lines below
// still name their own windows, and each line it shows of such a title
// names the title's window.
TEST_F(MemoMenu, TitlesOverSeveralLinesKeepEachLineOnItsWindow) {
    const std::string stem = test::UniqueName("QvBreak");
    const struct {
        std::string title, className;
    } windows[] = {
        {"0 break at\nthe LF " + stem, stem + "Lf"},
        {"0 break at\r\nthe CR LF " + stem, stem + "CrLf"},
        {"zz below the breaks " + stem, stem + "Below"},
    };
    std::vector<std::unique_ptr<test::TestWindow>> made;
    for (const auto& w : windows) made.push_back(std::make_unique<test::TestWindow>(w.className, w.title));
    Click();
    const std::wstring below = Wide(windows[2].title);
    ASSERT_LT(CharacterOf(L"the CR LF " + Wide(stem)), CharacterOf(below)) << "the breaks sort above";
    ASSERT_LT(CharacterOf(L"the LF " + Wide(stem)), CharacterOf(below));
    const struct {
        const char* label;
        std::wstring at;  // the text the pointer is on
        std::size_t window;
    } cases[] = {
        {"the line below both", below, 2},
        {"after the LF", L"the LF " + Wide(stem), 0},
        {"before the LF", L"0 break at\n", 0},
        {"after the CR LF", L"the CR LF " + Wide(stem), 1},
        {"before the CR LF", L"0 break at\r\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const LPARAM at = AtCharacter(CharacterOf(c.at));
        EXPECT_EQ(CopiedAt(at, 'l'), Wide(windows[c.window].className));
        EXPECT_EQ(CopiedAt(at, 'i'), Wide(windows[c.window].title));
        EXPECT_EQ(PropertiesHandle(at), Wide(HandleText(made[c.window]->Handle())));
    }
}

// Under a double-byte code page (the suite runs once under code page 932):
// titles of double-byte characters above the line, one of them broken at
// an LF, whether the text box counts characters (Wine) or bytes (Windows).
TEST_F(MemoMenu, DoubleByteTitlesAboveTheLine) {
    char expected[8] = {};
    if (GetEnvironmentVariableA("QUORVANE_EXPECT_ACP", expected, sizeof expected)) {
        ASSERT_EQ(GetACP(), static_cast<UINT>(std::atoi(expected)));
    } else if (GetACP() != 932) {
        GTEST_SKIP() << "code page " << GetACP() << " is not double-byte";
    }
    const std::wstring stem = Wide(test::UniqueName("QvKanji"));
    // Above the line, more bytes than characters by more than its length;
    // each title short of the cut at 79 bytes.
    const std::wstring kanji(35, L'\x65e5');
    const struct {
        std::wstring title, className;
    } windows[] = {
        {L"0 " + kanji, stem + L"A"},
        {L"0 " + kanji.substr(0, 10) + L"\n\x672c " + kanji.substr(0, 10), stem + L"B"},
        {L"zz " + stem, stem + L"Below"},
    };
    std::vector<std::unique_ptr<WideWindow>> made;
    for (const auto& w : windows) made.push_back(std::make_unique<WideWindow>(w.className, w.title));
    Click();
    ASSERT_LT(CharacterOf(L"\x672c"), CharacterOf(windows[2].title)) << "the kanji sort above";
    for (const bool bytes : {false, true}) {
        SCOPED_TRACE(bytes ? "counting bytes" : "counting characters");
        std::unique_ptr<ByteCountingMemo> counting;
        if (bytes) counting = std::make_unique<ByteCountingMemo>(Memo());
        for (std::size_t i : {2, 1}) {
            const LPARAM at = AtCharacter(CharacterOf(i == 1 ? L"\x672c" : windows[i].title));
            EXPECT_EQ(CopiedAt(at, 'l'), windows[i].className);
            EXPECT_EQ(CopiedAt(at, 'i'), windows[i].title);
        }
        // The finder's selection, given in the text's bytes.
        const std::string line = Ansi(windows[2].title + L" : " + windows[2].className);
        const std::size_t start = MemoText().find(line);
        ASSERT_NE(start, std::string::npos);
        form->Memo1->Select(start, start + line.size());
        EXPECT_EQ(SelectedText(), Wide(line));
    }
}

TEST_F(MemoMenu, BringWindowToFrontRestoresAndActivatesIt) {
    const std::string cls = test::UniqueName("QvFront");
    test::TestWindow window(cls, "to the front", test::WindowState::Minimised);
    Click();
    ASSERT_EQ(GetForegroundWindow(), form->Handle());
    OpenMenu(LineOf("to the front : " + cls), 'b');
    // The restore is posted: handled by this thread's loop.
    EXPECT_TRUE(test::PumpUntil([&] { return !IsIconic(window.Handle()) && GetForegroundWindow() == window.Handle(); }));
    EXPECT_EQ(GetForegroundWindow(), window.Handle());
    EXPECT_FALSE(IsIconic(window.Handle())) << "still minimised";
}

// Shift+F10 and the menu key ask for the menu at the caret: its line.
TEST_F(MemoMenu, FromTheKeyboardItActsOnTheCaretsLine) {
    const std::string cls = test::UniqueName("QvCaret");
    test::TestWindow window(cls, "the caret's line");
    Click();
    const std::size_t line = LineOf("the caret's line : " + cls);
    test::PointOfLine(Memo(), line);  // the caret to the line's start
    SetFocus(Memo());
    test::EmptyTheClipboard();
    OpenMenu(kKeyboard, 'i');
    EXPECT_EQ(test::ClipboardText(), L"the caret's line");

    // Typed as a user types it, through the message loop.
    test::EmptyTheClipboard();
    SendMessageW(Memo(), EM_SETSEL, 0, 0);
    test::PointOfLine(Memo(), line);
    test::WindowWatcher menu(GetCurrentProcessId(), "#32768", [](HWND m) { test::PressInMenu(m, 'l'); });
    INPUT keys[4] = {};
    const WORD codes[4] = {VK_SHIFT, VK_F10, VK_F10, VK_SHIFT};
    for (int i = 0; i < 4; ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = codes[i];
        keys[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
    }
    SendInput(4, keys, sizeof(INPUT));
    test::PumpUntil([] { return test::ClipboardText() != L"(none)"; });
    EXPECT_TRUE(menu.Seen()) << "Shift+F10 opened no menu";
    EXPECT_EQ(test::ClipboardText(), Wide(cls));
}

TEST_F(MemoMenu, AClipboardHeldByAnotherIsAnError) {
    const std::string cls = test::UniqueName("QvHeld");
    test::TestWindow window(cls, "held clipboard");
    Click();
    const std::size_t line = LineOf("held clipboard : " + cls);
    HANDLE opened = CreateEventW(nullptr, TRUE, FALSE, nullptr), done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread holder([&] {
        OpenClipboard(nullptr);
        SetEvent(opened);
        WaitForSingleObject(done, 20000);
        CloseClipboard();
    });
    WaitForSingleObject(opened, 20000);
    OpenMenu(line, 'i');
    SetEvent(done);
    holder.join();
    CloseHandle(opened);
    CloseHandle(done);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("clipboard"), std::string::npos) << errors.front();
    errors.clear();
    EXPECT_EQ(Copied(line, 'i'), L"held clipboard") << "the next copy";
}

}  // namespace

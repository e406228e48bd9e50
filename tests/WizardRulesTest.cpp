// Rules that answer a wizard: the real qvlist.exe against a real installer
// made in the build by NSIS's Modern UI (tests/installer/Setup.nsi): one
// frame whose pages replace each other, the same button reading "&Next >",
// "I &Agree", "&Install", "&Next >" (enabled once the install, longer than
// the default timeout, is over) and "&Finish".
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "ConsoleRun.h"
#include "QvlistSupport.h"
#include "ScriptedWindows.h"
#include "TestWindows.h"

using test::Hex;
using test::UniqueName;

namespace {

using Record = std::vector<std::string>;  // time, rule, action, result, handle, pid, image, class, title, reason

constexpr const char* kTitle = "QvWizard Setup";

// The installer, started to install into a folder of its own.
class Installer {
public:
    Installer() : folder_(UniqueName("QvWizard")) {
        std::string command = "\"" + drive::ExeBesideThis("qv_setup.exe") + "\" /D=" + folder_.path;
        STARTUPINFOA si = {};
        si.cb = sizeof si;
        if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &process_))
            throw std::runtime_error("the installer did not start: error " + std::to_string(GetLastError()));
        CloseHandle(process_.hThread);
    }
    ~Installer() {
        TerminateProcess(process_.hProcess, 1);
        WaitForSingleObject(process_.hProcess, 10000);
        CloseHandle(process_.hProcess);
        DeleteFileA(Installed().c_str());
    }
    std::string Installed() const { return folder_.path + "\\installed.txt"; }
    HANDLE Process() const { return process_.hProcess; }
    DWORD Id() const { return process_.dwProcessId; }

private:
    test::TempFile folder_;  // removed once empty
    PROCESS_INFORMATION process_ = {};
};

// qvlist /rules FILE /csv, read one record at a time.
class RulesRun {
public:
    explicit RulesRun(const std::string& rules) : file_("rules") {
        test::WriteWholeFile(file_.path, rules);
        child_.reset(new drive::ChildProcess(test::QvlistCommand("/rules \"" + file_.path + "\" /csv")));
        if (Next(30000).at(0) != "time") throw std::runtime_error("no header");
    }
    ~RulesRun() { TerminateProcess(child_->Process(), 0); }
    Record Next(DWORD timeoutMs = 30000) { return test::NextCsvRecord(*child_, timeoutMs); }
    // Records until none comes within quietMs.
    std::vector<Record> Until(DWORD quietMs) {
        std::vector<Record> records;
        for (;;) {
            try {
                records.push_back(Next(quietMs));
            } catch (const std::runtime_error&) {
                return records;
            }
        }
    }

private:
    test::TempFile file_;
    std::unique_ptr<drive::ChildProcess> child_;
};

std::string ButtonText(HWND frame) {
    wchar_t text[64] = {};
    InternalGetWindowText(GetDlgItem(frame, IDOK), text, 64);
    return test::Utf8(text);
}

// "/title "QvWizard Setup" " and the rest.
std::string Rule(const std::string& rest) { return "/title \"" + std::string(kTitle) + "\" " + rest + "\r\n"; }

// The rules file carries the installer to its end, each rule acting each
// time its button comes: Next three times, on pages that reuse the frame and
// on the install's page once its Next is enabled, the other labels once
// each. A hung program's dialog of the same title, whose controls no look
// can read, holds nothing up, and gets each rule's line when it closes.
TEST(WizardRules, ARulesFileCarriesAnInstallerToItsEnd) {
    test::ScriptedWindows hung;
    const HWND stuck = hung.Open(UniqueName("QvHungFrame"), kTitle);
    hung.Open(UniqueName("QvHungButton"), "Next >");
    hung.Do("adopt 1 " + std::to_string(reinterpret_cast<UINT_PTR>(stuck)));
    hung.Do("hang");
    Installer installer;
    // The welcome page says "Click Next to continue": its label holds "Next", and only the button reads "Next >" whole.
    RulesRun run("# an unattended install\r\n" + Rule("/controlexact \"Next >\" /click") +
                 Rule("/controlid 1 /controltext Agree /click") + Rule("/controlid 1 /controltext Install /click") +
                 Rule("/controlid 1 /controltext Finish /click"));
    std::vector<std::string> rules;
    HWND frame = nullptr;
    for (Record r; rules.size() < 6 && (rules.empty() || rules.back() != "5");) {
        r = run.Next(60000);
        ASSERT_EQ(r.size(), 10u);
        EXPECT_EQ(r[2], "click");
        EXPECT_EQ(r[3], "done") << r[1] << " " << r[9];
        EXPECT_EQ(r[5], std::to_string(installer.Id())) << "a line about another window: " << r[8];
        if (!frame) frame = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::stoull(r[4], nullptr, 16)));
        EXPECT_EQ(r[4], Hex(frame)) << "the pages are one frame";
        rules.push_back(r[1]);
    }
    EXPECT_EQ(rules, (std::vector<std::string>{"2", "3", "2", "4", "2", "5"}));
    ASSERT_EQ(WaitForSingleObject(installer.Process(), 30000), static_cast<DWORD>(WAIT_OBJECT_0))
        << "the installer did not end by itself";
    DWORD code = 99;
    GetExitCodeProcess(installer.Process(), &code);
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(test::ReadWholeFile(installer.Installed()), "installed");

    hung.Kill();
    std::vector<std::string> closed;
    for (const Record& r : run.Until(5000)) {
        EXPECT_EQ(r[3], "nocontrol") << r[1];
        EXPECT_EQ(r[4], Hex(stuck));
        EXPECT_EQ(r[9], "the window closed");
        closed.push_back(r[1]);
    }
    std::sort(closed.begin(), closed.end());
    EXPECT_EQ(closed, (std::vector<std::string>{"2", "3", "4", "5"}));
}

// With /once a rule acts once in the window's life, its control found
// within its timeout of the window's match: the second Next is left, and
// a Finish that never comes in time gets its line.
TEST(WizardRules, OnceActsOnceInTheWindowsLife) {
    Installer installer;
    RulesRun run(Rule("/controltext \"Next >\" /click /once") + Rule("/controlid 1 /controltext Agree /click") +
                 Rule("/controlid 1 /controltext Finish /click /once /timeout 3"));
    std::vector<std::string> lines;
    HWND frame = nullptr;
    for (const Record& r : run.Until(6000)) {
        ASSERT_EQ(r.size(), 10u);
        lines.push_back(r[1] + " " + r[3] + " " + r[9]);
        frame = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::stoull(r[4], nullptr, 16)));
    }
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{"1 done ", "2 done ", "3 nocontrol no control matched within 3 seconds"}));
    // The components page waits for the Next the rule did not click again.
    EXPECT_EQ(ButtonText(frame), "&Next >");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(frame, IDOK)));
    EXPECT_EQ(WaitForSingleObject(installer.Process(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
}

}  // namespace

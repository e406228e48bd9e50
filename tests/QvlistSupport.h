// What the tests of qvlist share: its command line, the two answers a
// script branches on without output (no match, a refused command line),
// its CSV read back, and text between UTF-16 and UTF-8.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ChildProcess.h"
#include "ConsoleRun.h"

namespace test {

// qvlist.exe, built beside the test's folder, with these switches.
std::string QvlistCommand(const std::string& switches);

// A run that matched nothing: exit 3, the format's empty result `out`,
// nothing on standard error.
void ExpectNoMatch(const RunResult& run, const std::string& out);
// A refused command line: exit 2, nothing on standard output, and on
// standard error "qvlist: " and the reason, then a few lines of the help
// (which hold `shown`) and where the rest is: never the whole help, under
// which the reason would scroll away.
void ExpectRefused(const RunResult& run, const std::string& shown = "");

// The next record a child writes as CSV, read a line at a time until one
// parses (a record spans lines where a title holds CR or LF); throws when no
// line comes within timeoutMs.
std::vector<std::string> NextCsvRecord(drive::ChildProcess& child, DWORD timeoutMs);

// RFC 4180, strictly: every record ends with CR LF; a quoted field's quotes
// are doubled; anything else throws.
std::vector<std::vector<std::string>> ParseCsv(const std::string& text);

// A window handle as qvlist writes it: 0x and all its hex digits.
std::string Hex(HWND window);

// A line as the plain list writes it: each control character a space.
std::string Blanked(std::string line);

std::string Utf8(const std::wstring& text);
std::wstring FromUtf8(const std::string& bytes);
// Two hex digits a byte, as the hex forms of qvlist's text switches take them.
std::string HexBytes(const std::string& bytes);

}  // namespace test

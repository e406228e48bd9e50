#include "command/RulesFile.h"

#include <windows.h>
#include <shellapi.h>

#include <memory>

#include "command/CommandLine.h"
#include "command/RuleOptions.h"
#include "command/SwitchValues.h"
#include "command/Switches.h"
#include "TextCodes.h"
#include "Win32Error.h"

namespace qvlist {

namespace {

// Rules are short; a bigger file is a mistake, not rules to read into memory.
constexpr LONGLONG kMaxBytes = 1024 * 1024;

struct Handle {
    HANDLE h;
    ~Handle() {
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
};

std::string ReadWhole(const std::wstring& path, const std::string& name) {
    Handle file{CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (file.h == INVALID_HANDLE_VALUE) throw UnreadableRulesFile(vcl::LastErrorText("reading the rules file " + name));
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.h, &size)) throw UnreadableRulesFile(vcl::LastErrorText("reading the rules file " + name));
    if (size.QuadPart > kMaxBytes) throw BadRulesFile(name + ": more than 1 MB is no rules file");
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD total = 0;
    while (total < bytes.size()) {
        DWORD read = 0;
        if (!ReadFile(file.h, &bytes[total], static_cast<DWORD>(bytes.size() - total), &read, nullptr))
            throw UnreadableRulesFile(vcl::LastErrorText("reading the rules file " + name));
        if (read == 0) break;  // shorter than it was: what is there is the file
        total += read;
    }
    bytes.resize(total);
    return bytes;
}

// The words of a rule as the command line's own rules split them.
std::vector<std::wstring> Words(const std::wstring& line) {
    // The first word of a command line is read by other rules: a stand-in takes its place.
    const std::wstring commandLine = L"qvlist " + line;
    int count = 0;
    std::unique_ptr<LPWSTR, decltype(&LocalFree)> argv(CommandLineToArgvW(commandLine.c_str(), &count), &LocalFree);
    if (!argv) throw std::runtime_error(vcl::LastErrorText("splitting a rule into words"));
    std::vector<std::wstring> words;
    for (int i = 1; i < count; ++i) words.emplace_back(argv.get()[i]);
    return words;
}

// How the watch runs is the command line's, not a rule's.
void RefuseRunSwitches(const std::vector<std::wstring>& words) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::wstring& word = words[i];
        if (word.size() < 2 || (word[0] != L'/' && word[0] != L'-')) continue;  // the parser names it
        const SwitchDeclaration* s = FindSwitch(word);
        if (!s) continue;
        const Topic t = s->topic;
        if (t == Topic::Overview || t == Topic::Formats || t == Topic::Watch || t == Topic::Rules)
            BadArgument("not in a rule, only on the command line:", SwitchName(*s));
        if (s->value) ++i;  // a value may look like a switch: "/title /close"
    }
}

Rule ParseRule(const std::wstring& line) {
    const std::vector<std::wstring> words = Words(line);
    RefuseRunSwitches(words);
    std::vector<std::wstring> args{L"/watch"};  // first, so that no value takes it
    args.insert(args.end(), words.begin(), words.end());
    const Options options = ParseOptions(args);
    if (!WatchActs(options)) throw BadCommandLine("a rule needs an action");
    return RuleOf(options);
}

}  // namespace

std::vector<Rule> ParseRules(const std::string& bytes, const std::string& name) {
    // What Windows PowerShell's > and Out-File write: its BOM, or ASCII with a NUL after (or before) each byte.
    const bool utf16 = bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') ||
                                             (bytes[0] == '\xFE' && bytes[1] == '\xFF') ||
                                             ((bytes[0] == '\0') != (bytes[1] == '\0')));
    if (utf16) throw BadRulesFile(name + ": UTF-16: save it as UTF-8");
    std::size_t start = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    std::vector<Rule> rules;
    for (int number = 1; start <= bytes.size(); ++number) {
        std::size_t end = bytes.find('\n', start);
        const bool ended = end != std::string::npos;
        if (!ended) end = bytes.size();
        std::string text = bytes.substr(start, end - start);
        start = end + 1;
        const std::string where = name + " line " + std::to_string(number) + ": ";
        // A CR belongs only before its LF: the last line's too.
        if (ended && !text.empty() && text.back() == '\r') text.pop_back();
        if (text.find('\r') != std::string::npos) throw BadRulesFile(where + "a CR without its LF");
        if (text.find('\0') != std::string::npos) throw BadRulesFile(where + "a NUL byte");
        if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0) ==
                0 &&
            !text.empty())
            throw BadRulesFile(where + "not UTF-8");
        const std::wstring line = Widen(text, CP_UTF8);
        const std::size_t first = line.find_first_not_of(L" \t");
        if (first == std::wstring::npos || line[first] == L'#') continue;
        try {
            rules.push_back(ParseRule(line));
        } catch (const BadCommandLine& e) {
            throw BadRulesFile(where + e.what());
        }
        rules.back().line = number;
    }
    if (rules.empty()) throw BadRulesFile(name + ": no rules in it");
    return rules;
}

std::vector<Rule> ReadRulesFile(const std::wstring& path) {
    const std::string name = Narrow(path, CP_ACP);
    return ParseRules(ReadWhole(path, name), name);
}

}  // namespace qvlist

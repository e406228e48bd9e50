#include "Options.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>

#include "TextCodes.h"

namespace qvlist {

namespace {

struct Switch {
    const wchar_t* name;
    bool takesValue;
    void (*apply)(Options&, const std::wstring& value);
};

const Switch kSwitches[] = {
    {L"?", false, [](Options& o, const std::wstring&) { o.action = Action::Usage; }},
    {L"version", false, [](Options& o, const std::wstring&) { o.action = Action::Version; }},
    {L"csv", false, [](Options& o, const std::wstring&) { o.csv = true; }},
    {L"utf8", false, [](Options& o, const std::wstring&) { o.utf8 = true; }},
    {L"empty", false, [](Options& o, const std::wstring&) { o.empty = true; }},
    {L"out", true, [](Options& o, const std::wstring& v) { o.out = v; }},
};

std::wstring Lower(std::wstring s) {
    std::transform(s.begin(), s.end(), s.begin(), [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
    return s;
}

[[noreturn]] void Bad(const std::string& what, const std::wstring& arg) {
    throw BadCommandLine(what + " \"" + Narrow(arg, CP_ACP) + "\"");
}

}  // namespace

Options ParseOptions(const std::vector<std::wstring>& args) {
    Options options;
    std::vector<const Switch*> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::wstring& arg = args[i];
        if (arg.size() < 2 || (arg[0] != L'/' && arg[0] != L'-')) Bad("not a switch:", arg);
        const std::wstring name = Lower(arg.substr(1));
        const auto known = std::find_if(std::begin(kSwitches), std::end(kSwitches),
                                        [&](const Switch& s) { return name == s.name; });
        if (known == std::end(kSwitches)) Bad("unknown switch", arg);
        if (std::find(seen.begin(), seen.end(), known) != seen.end()) Bad("switch given twice:", arg);
        seen.push_back(known);
        std::wstring value;
        if (known->takesValue) {
            if (i + 1 == args.size() || args[i + 1].empty()) Bad("a value must follow", arg);
            value = args[++i];
        }
        known->apply(options, value);
    }
    return options;
}

const char* UsageText() {
    return "Lists the desktop's top-level windows as \"title : class\", sorted as QuorVane sorts them.\r\n"
           "\r\n"
           "qvlist [/empty] [/csv] [/utf8] [/out FILE]\r\n"
           "qvlist /version | /?\r\n"
           "\r\n"
           "  /empty      include windows without a title\r\n"
           "  /csv        one CSV record per window: handle, pid, class, title, after a header row\r\n"
           "  /utf8       read titles and class names as Unicode and write UTF-8\r\n"
           "  /out FILE   write to FILE instead of standard output; FILE is replaced whole\r\n"
           "              or, on failure, left as it was\r\n"
           "\r\n"
           "Exit codes: 0 the list was written, 1 it could not be made or written, 2 bad switch.\r\n";
}

}  // namespace qvlist

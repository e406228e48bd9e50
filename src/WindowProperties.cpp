#include "WindowProperties.h"

#include <string>

#include "TextCodes.h"

namespace {

std::wstring Shown(const std::string& utf8) {
    static const wchar_t kDigits[] = L"0123456789ABCDEF";
    std::wstring shown;
    for (const wchar_t c : Widen(utf8, CP_UTF8)) {
        if (c == L'\r') shown += L"\\r";
        else if (c == L'\n') shown += L"\\n";
        else if (c == L'\t') shown += L"\\t";
        else if (c < 0x20 || c == 0x7F) shown.append(L"\\x").append(1, kDigits[c >> 4]).append(1, kDigits[c & 0xF]);
        else shown += c;
    }
    return shown;
}

const wchar_t* YesNo(bool value) { return value ? L"yes" : L"no"; }

// std::to_wstring would link the wide printf into the program for four numbers.
std::wstring Number(long long n) { return Widen(std::to_string(n), CP_ACP); }

}  // namespace

std::wstring WindowPropertiesText(const WindowFacts& f) {
    std::wstring text;
    const auto line = [&text](const wchar_t* name, const std::wstring& value) {
        if (!text.empty()) text += L"\r\n";
        text.append(name).append(L": ").append(value);
    };
    line(L"Handle", Widen(HandleText(f.handle), CP_ACP));
    line(L"Process id", Number(f.processId));
    line(L"Program", Shown(f.exe));
    line(L"Path", Shown(f.path));
    line(L"Class", Shown(f.className));
    line(L"Title", Shown(f.title));
    line(L"Position", Number(f.x) + L", " + Number(f.y));
    line(L"Size", Number(f.width) + L" x " + Number(f.height));
    line(L"Visible", YesNo(f.visible));
    line(L"Minimised", YesNo(f.minimized));
    line(L"Maximised", YesNo(f.maximized));
    line(L"Topmost", YesNo(f.topmost));
    line(L"Enabled", YesNo(f.enabled));
    line(L"Hung", YesNo(f.hung));
    return text;
}

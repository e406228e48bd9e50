#include "WindowProperties.h"

#include <string>

#include "TextCodes.h"

namespace {

// The UTF-8 name with its control characters escaped: in UTF-8 they are
// single bytes, which no other character's bytes can be.
std::string Shown(const std::string& utf8) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string shown;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r') shown += "\\r";
        else if (c == '\n') shown += "\\n";
        else if (c == '\t') shown += "\\t";
        else if (byte < 0x20 || byte == 0x7F)
            shown.append("\\x").append(1, kDigits[byte >> 4]).append(1, kDigits[byte & 0xF]);
        else shown += c;
    }
    return shown;
}

const char* YesNo(bool value) { return value ? "yes" : "no"; }

}  // namespace

// Made in UTF-8 and widened once: std::to_wstring would link the wide printf
// into the program for four numbers.
WideString WindowPropertiesText(const WindowFacts& f) {
    std::string text;
    const auto line = [&text](const char* name, const std::string& value) {
        if (!text.empty()) text += "\r\n";
        text.append(name).append(": ").append(value);
    };
    line("Handle", HandleText(f.handle));
    line("Process id", std::to_string(f.processId));
    line("Program", Shown(f.exe));
    line("Path", Shown(f.path));
    line("Class", Shown(f.className));
    line("Title", Shown(f.title));
    line("Position", std::to_string(f.x) + ", " + std::to_string(f.y));
    line("Size", std::to_string(f.width) + " x " + std::to_string(f.height));
    line("Visible", YesNo(f.visible));
    line("Minimised", YesNo(f.minimized));
    line("Maximised", YesNo(f.maximized));
    line("Topmost", YesNo(f.topmost));
    line("Enabled", YesNo(f.enabled));
    line("Hung", YesNo(f.hung));
    return Widen<WideString>(text, CP_UTF8);
}

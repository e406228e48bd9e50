#include "list/JsonText.h"

namespace qvlist {

namespace {

void AppendEscape(std::string& out, unsigned code) {
    static const char kDigits[] = "0123456789abcdef";
    out += "\\u00";
    out += kDigits[(code >> 4) & 0xF];
    out += kDigits[code & 0xF];
}

}  // namespace

void AppendJsonString(std::string& out, const std::string& utf8) {
    out += '"';
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        switch (c) {
        case '"': out += "\\\""; continue;
        case '\\': out += "\\\\"; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        default: break;
        }
        if (c < 0x20 || c == 0x7F) {
            AppendEscape(out, c);
        } else if (c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
            AppendEscape(out, static_cast<unsigned char>(utf8[++i]));  // U+0080 to U+009F
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
}

}  // namespace qvlist

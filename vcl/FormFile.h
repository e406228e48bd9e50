// The text form file: a tree of `object Name: TClass ... end` blocks with
// `Property = value` lines. Portable on purpose: no Win32 here, so the parser
// can be fuzzed natively.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

struct FormValue {
    enum class Kind {
        Integer,     // 169, -11
        String,      // 'It''s' #13#10 'x', concatenated with + across lines
        Identifier,  // clBtnFace, True, taCenter, Button1Click
        Set,         // [fsBold, fsItalic] or []
        StringList,  // ( 'a' 'b' ) : one item per string
    };
    Kind kind = Kind::Integer;
    std::int64_t integer = 0;
    std::string text;                // String or Identifier
    std::vector<std::string> items;  // Set members or StringList strings
};

struct FormProperty {
    std::string name;  // may be dotted: Font.Height, Lines.Strings
    FormValue value;
    int line = 0;
};

struct FormObject {
    std::string name;
    std::string className;
    int line = 0;
    std::vector<FormProperty> properties;
    std::vector<FormObject> children;
};

// Every problem in a form file, with the 1-based line it was found on.
class EFormError : public std::runtime_error {
public:
    EFormError(int line, const std::string& what);
    int Line() const { return line_; }

private:
    int line_;
};

// Parses one root object. Throws EFormError naming the line of the first
// problem; never reads past the text.
FormObject ParseFormFile(std::string_view text);

}  // namespace vcl

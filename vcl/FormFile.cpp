/*
 * Recursive-descent parser that turns form text into a FormObject tree with one character of
 * lookahead. Parser walks a pointer through the text, counting LF for line numbers, and reports
 * every error as EFormError with the line where it was found. ParseRoot reads a single object,
 * ParseObject recurses for nested objects up to kMaxDepth, and ParseValue picks the value kind
 * from its first character. Each header, property and 'end' must end its own line.
 */
#include "FormFile.h"

#include <climits>
#include <utility>

namespace vcl {

EFormError::EFormError(int line, const std::string& what)
    : std::runtime_error("line " + std::to_string(line) + ": " + what), line_(line) {}

namespace {

// Deeper nesting is refused so hostile input cannot exhaust the stack.
constexpr int kMaxDepth = 32;
// Outside 0..255, so it cannot be mistaken for any byte Peek returns.
constexpr int kEof = -1;

bool IsDigit(int c) { return c >= '0' && c <= '9'; }
bool IsIdentStart(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool IsIdentChar(int c) { return IsIdentStart(c) || IsDigit(c); }
bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
// CR is blank, not a line break: lines are counted by LF alone.
bool IsLineSpace(int c) { return c == ' ' || c == '\t' || c == '\r'; }

// Characters that can never start or continue a token outside a string.
bool IsBadChar(int c) {
    // Letters, digits, blanks and the listed punctuation can begin or continue some token; every
    // other byte, including any from 0x80 up, is bad.
    if (IsIdentChar(c) || IsSpace(c)) return false;
    switch (c) {
        case '\'': case '#': case '+': case '-': case '[': case ']':
        case '(': case ')': case ',': case ':': case '=': case '.':
            return false;
        default:
            return true;
    }
}

// Only a is folded to lower case, so b must be written in lower case: "END" and "End" match "end",
// while a b of "End" would match nothing; lengths must also be equal.
bool EqualsNoCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (x != y) return false;
    }
    return i == a.size() && !b[i];
}

// Hostile names can be kilobytes long; keep messages readable.
std::string Quote(const std::string& s) {
    // A 100-character name shows its first 64 characters and then ..., inside the quotes.
    constexpr std::size_t kMax = 64;
    if (s.size() <= kMax) return "'" + s + "'";
    return "'" + s.substr(0, kMax) + "...'";
}

std::string Describe(int c) {
    if (c == kEof) return "end of file";
    if (c == '\n') return "end of line";
    if (c == '\'') return "a quote";
    // Printable ASCII is shown quoted; tabs, CR, other control bytes and bytes from 0x7F up are
    // shown in hex, e.g. a tab as "byte 0x09".
    if (c > ' ' && c < 0x7f) return std::string("'") + static_cast<char>(c) + "'";
    // By hand: printf's formatting would add some 90 KB to the exe.
    const char* digits = "0123456789ABCDEF";
    const unsigned byte = static_cast<unsigned>(c) & 0xFF;
    return std::string("byte 0x") + digits[byte >> 4] + digits[byte & 0xF];
}

class Parser {
public:
    explicit Parser(std::string_view text)
        : p_(text.data()), end_(text.data() + text.size()) {}

    // Leading blank lines are allowed, the keyword is matched whatever its case, and nothing but
    // blanks may follow the root's 'end'.
    FormObject ParseRoot() {
        SkipSpace();
        if (Peek() == kEof) Fail(line_, "empty file");
        const int objLine = line_;
        if (!IsIdentStart(Peek())) Unexpected("'object'");
        const std::string word = ReadIdent();
        if (!EqualsNoCase(word, "object"))
            Fail(objLine, "expected 'object', found " + Quote(word));
        FormObject root;
        ParseObject(root, 1, objLine);
        SkipSpace();
        if (Peek() != kEof)
            Fail(line_, "unexpected " + Describe(Peek()) + " after the root object's 'end'");
        return root;
    }

private:
    // Read as unsigned char so bytes from 0x80 come out as 128..255, not as negatives next to
    // kEof.
    int Peek() const { return p_ < end_ ? static_cast<unsigned char>(*p_) : kEof; }

    void Advance() {
        if (p_ >= end_) return;
        if (*p_ == '\n' && line_ < INT_MAX) ++line_;
        ++p_;
    }

    void SkipSpace() {
        while (IsSpace(Peek())) Advance();
    }
    void SkipLineSpace() {
        while (IsLineSpace(Peek())) Advance();
    }

    [[noreturn]] void Fail(int line, const std::string& message) const {
        throw EFormError(line, message);
    }

    // A byte that can start no token is reported as bad; a valid character in the wrong place is
    // reported as found instead of what was expected.
    [[noreturn]] void Unexpected(const std::string& expected) const {
        const int c = Peek();
        if (c != kEof && IsBadChar(c))
            Fail(line_, "bad character " + Describe(c) + ", expected " + expected);
        Fail(line_, "expected " + expected + ", found " + Describe(c));
    }

    // One construct per line keeps error lines pointing at the real mistake.
    // The message is built only on failure: this runs once per property.
    void ExpectLineEnd(const char* after, const std::string& name = std::string()) {
        // Only spaces, tabs and CR may sit between a construct and its LF or the end of text.
        SkipLineSpace();
        const int c = Peek();
        if (c == '\n' || c == kEof) return;
        std::string where = after;
        if (!name.empty()) where += " " + Quote(name);
        if (IsBadChar(c)) Fail(line_, "bad character " + Describe(c) + " after " + where);
        Fail(line_, "unexpected " + Describe(c) + " after " + where);
    }

    std::string ReadIdent() {
        const char* start = p_;
        while (IsIdentChar(Peek())) Advance();
        return std::string(start, p_);
    }

    // Reads names such as Font.Height; each dot must be followed by an identifier, so "Font." or
    // "Font..Name" fails at the dot.
    std::string ReadDottedName() {
        std::string name = ReadIdent();
        while (Peek() == '.') {
            Advance();
            if (!IsIdentStart(Peek())) Unexpected("identifier after " + Quote(name + "."));
            name += '.';
            name += ReadIdent();
        }
        return name;
    }

    // Called just after the `object` keyword.
    void ParseObject(FormObject& obj, int depth, int objLine) {
        // The root has depth 1, so 32 levels are accepted and a 33rd object fails on its own
        // 'object' line.
        if (depth > kMaxDepth)
            Fail(objLine, "objects nested deeper than " + std::to_string(kMaxDepth));
        obj.line = objLine;
        // The header must stay on one line: only line blanks are skipped, so a name or class on
        // the next line is an error.
        SkipLineSpace();
        if (!IsIdentStart(Peek())) Unexpected("object name after 'object'");
        obj.name = ReadIdent();
        SkipLineSpace();
        if (Peek() != ':') Unexpected("':' after object name " + Quote(obj.name));
        Advance();
        SkipLineSpace();
        if (!IsIdentStart(Peek())) Unexpected("class name after " + Quote(obj.name + ":"));
        obj.className = ReadIdent();
        ExpectLineEnd("class name", obj.className);

        for (;;) {
            SkipSpace();
            if (Peek() == kEof)
                Fail(line_, "missing 'end' for object " + Quote(obj.name) + " (line " +
                                 std::to_string(objLine) + ")");
            const int itemLine = line_;
            if (!IsIdentStart(Peek())) Unexpected("property name, 'object' or 'end'");
            std::string word = ReadDottedName();
            // Keywords are recognised only after the whole dotted name is read, so "end.x" is a
            // property name, and no property can be named end or object.
            if (EqualsNoCase(word, "end")) {
                ExpectLineEnd("'end'");
                return;
            }
            if (EqualsNoCase(word, "object")) {
                obj.children.emplace_back();
                // The reference from back() stays valid: nothing more is added to this object's
                // children until the nested call returns.
                ParseObject(obj.children.back(), depth + 1, itemLine);
                continue;
            }
            FormProperty prop;
            prop.line = itemLine;
            SkipLineSpace();
            if (Peek() != '=') Unexpected("'=' after property name " + Quote(word));
            Advance();
            SkipLineSpace();
            // A value must begin on the same line as its name and '='.
            if (Peek() == '\n' || Peek() == kEof)
                Fail(line_, "missing value after " + Quote(word) + " =");
            prop.value = ParseValue(word);
            ExpectLineEnd("value of", word);
            // Moved only now, because ParseValue and ExpectLineEnd still use word in their
            // messages.
            prop.name = std::move(word);
            obj.properties.push_back(std::move(prop));
        }
    }

    FormValue ParseValue(const std::string& name) {
        FormValue v;
        // The first character picks the kind; an identifier value is a single word without dots.
        const int c = Peek();
        if (c == '\'' || c == '#') {
            v.kind = FormValue::Kind::String;
            v.text = ParseString();
        } else if (IsDigit(c) || c == '-' || c == '+') {
            v.kind = FormValue::Kind::Integer;
            v.integer = ParseInteger();
        } else if (IsIdentStart(c)) {
            v.kind = FormValue::Kind::Identifier;
            v.text = ReadIdent();
        } else if (c == '[') {
            v.kind = FormValue::Kind::Set;
            ParseSet(v.items);
        } else if (c == '(') {
            v.kind = FormValue::Kind::StringList;
            ParseStringList(v.items);
        } else {
            Unexpected("value for " + Quote(name));
        }
        return v;
    }

    std::int64_t ParseInteger() {
        bool negative = false;
        if (Peek() == '-' || Peek() == '+') {
            negative = Peek() == '-';
            Advance();
            if (!IsDigit(Peek())) Unexpected("digit after sign");
        }
        // Accumulate unsigned so INT64_MIN parses without signed overflow.
        const std::uint64_t limit =
            negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
        std::uint64_t value = 0;
        while (IsDigit(Peek())) {
            const std::uint64_t digit = static_cast<std::uint64_t>(Peek() - '0');
            // Checked before multiplying; with the positive limit 9223372036854775807, a value of
            // 922337203685477580 takes a final 7 but fails on 8, since (limit - 8) / 10 is
            // 922337203685477579.
            if (value > (limit - digit) / 10)
                Fail(line_, "integer out of range of a 64-bit value");
            value = value * 10 + digit;
            Advance();
        }
        if (!negative) return static_cast<std::int64_t>(value);
        // Its magnitude, 2^63, has no positive int64, so it is returned directly.
        if (value == std::uint64_t{1} << 63) return INT64_MIN;
        return -static_cast<std::int64_t>(value);
    }

    // Quoted parts and #codes glued together, then `+` joins more across lines.
    std::string ParseString() {
        std::string out;
        for (;;) {
            ParseStringParts(out);
            // Whitespace and newlines are only looked past to find '+'; without one, position and
            // line are restored so the rest is left for the caller's ExpectLineEnd.
            const char* save = p_;
            const int saveLine = line_;
            SkipSpace();
            if (Peek() != '+') {
                p_ = save;
                line_ = saveLine;
                return out;
            }
            Advance();
            SkipSpace();
            if (Peek() != '\'' && Peek() != '#') Unexpected("string after '+'");
        }
    }

    // Appends one run of parts that touch each other, e.g. 'It''s'#13#10'x'; a blank ends the run.
    void ParseStringParts(std::string& out) {
        for (;;) {
            if (Peek() == '\'') {
                const int startLine = line_;
                Advance();
                for (;;) {
                    const int c = Peek();
                    // A quoted part must close on its own line; the error names the line where it
                    // opened.
                    if (c == kEof || c == '\n' || c == '\r')
                        Fail(startLine, "unterminated string");
                    Advance();
                    if (c == '\'') {
                        // A doubled quote stands for one quote and the string goes on; a single
                        // quote closes the part.
                        if (Peek() != '\'') break;
                        Advance();
                    }
                    out += static_cast<char>(c);
                }
            } else if (Peek() == '#') {
                Advance();
                if (!IsDigit(Peek())) Unexpected("character code after '#'");
                int code = 0;
                while (IsDigit(Peek())) {
                    code = code * 10 + (Peek() - '0');
                    // Checked per digit, so a long run of digits stops at the first that passes
                    // 255; leading zeros are allowed, so #065 gives 65.
                    if (code > 255) Fail(line_, "character code after '#' is out of range 0..255");
                    Advance();
                }
                out += static_cast<char>(code);
            } else {
                return;
            }
        }
    }

    // Members are identifiers separated by commas and may span lines; [] is empty, and a trailing
    // comma as in [a,] fails for want of a member.
    void ParseSet(std::vector<std::string>& items) {
        const int openLine = line_;
        const auto opened = [openLine] {
            return " (opened on line " + std::to_string(openLine) + ")";
        };
        Advance();
        SkipSpace();
        if (Peek() == ']') {
            Advance();
            return;
        }
        for (;;) {
            SkipSpace();
            if (Peek() == kEof) Fail(line_, "unterminated set" + opened());
            if (!IsIdentStart(Peek())) Unexpected("set member" + opened());
            items.push_back(ReadIdent());
            SkipSpace();
            const int c = Peek();
            if (c == ']') {
                Advance();
                return;
            }
            if (c == kEof) Fail(line_, "unterminated set" + opened());
            if (c != ',') Unexpected("',' or ']' in set" + opened());
            Advance();
        }
    }

    // Items are strings separated only by whitespace, with no commas; each item is a full
    // ParseString, so + still joins within one item, and () gives no items.
    void ParseStringList(std::vector<std::string>& items) {
        const int openLine = line_;
        const auto opened = [openLine] {
            return " (opened on line " + std::to_string(openLine) + ")";
        };
        Advance();
        for (;;) {
            SkipSpace();
            const int c = Peek();
            if (c == ')') {
                Advance();
                return;
            }
            if (c == kEof) Fail(line_, "unterminated string list" + opened());
            if (c != '\'' && c != '#') Unexpected("string or ')' in string list" + opened());
            items.push_back(ParseString());
        }
    }

    const char* p_;
    const char* end_;
    int line_ = 1;
};

}  // namespace

// Builds a parser over the text for this one call; all parsing state lives in that parser.
FormObject ParseFormFile(std::string_view text) { return Parser(text).ParseRoot(); }

}  // namespace vcl

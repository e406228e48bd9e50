/*
 * Checks that vcl::ParseFormFile turns indented layout text into a tree of FormObject nodes, and
 * that malformed text throws EFormError naming the line. Each node holds a name, a class name, a
 * 1-based line, ordered properties and child objects. The sample layout is checked field by field.
 * Dump flattens a whole tree into text so two trees compare with one equality; this shows that
 * CRLF line ends, leading blank lines and a missing final newline all give the same tree.
 * Table-driven cases cover each of the five value kinds and many errors, and also check that line
 * counting resumes after values that span lines. A depth test fixes the nesting limit at 32
 * objects.
 */
#include "FormFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using vcl::EFormError;
using vcl::FormObject;
using vcl::FormProperty;
using vcl::FormValue;
using Kind = FormValue::Kind;

const char* const kExample = R"dfm(object Form1: TForm1
  Left = 169
  Caption = 'QuorVane'
  Color = clBtnFace
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  object Memo1: TMemo
    Lines.Strings = (
      ''
      'Quorvane'
      '  It''s here'
      '')
    TabOrder = 0
  end
  object Button1: TButton
    Caption = 'Get Window List'
    OnClick = Button1Click
  end
end
)dfm";

// With no default label, a value outside the five listed kinds falls through to "?". Tests compare
// kind names rather than enum values so a failure prints words.
std::string KindName(Kind k) {
    switch (k) {
        case Kind::Integer: return "Integer";
        case Kind::String: return "String";
        case Kind::Identifier: return "Identifier";
        case Kind::Set: return "Set";
        case Kind::StringList: return "StringList";
    }
    return "?";
}

// A flat rendering of the whole tree, so two trees compare with a readable diff.
void Dump(const FormObject& o, std::string& out, int depth = 0) {
    // Two spaces per depth level; depth is cast because the string fill constructor takes a
    // size_t.
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    // The line number goes into the dump, so a tree that differs only in line counting still
    // compares unequal.
    out += indent + o.name + ":" + o.className + "@" + std::to_string(o.line) + "\n";
    for (const FormProperty& p : o.properties) {
        // Every field is printed whatever the kind, so a stray integer or text on a String or Set
        // also shows in the diff. For example, the sample's first property renders as "  Left@2
        // Integer 169 []".
        out += indent + "  " + p.name + "@" + std::to_string(p.line) + " " +
               KindName(p.value.kind) + " " + std::to_string(p.value.integer) + " [" +
               p.value.text + "]";
        for (const std::string& item : p.value.items) out += " <" + item + ">";
        out += "\n";
    }
    // Children are written after all of an object's properties. The dump therefore loses how
    // objects and properties interleave in the source; see the expectation in the keyword test.
    for (const FormObject& c : o.children) Dump(c, out, depth + 1);
}

std::string Dump(const FormObject& o) {
    std::string out;
    Dump(o, out);
    return out;
}

// Inserts '\r' before each '\n' and leaves any existing '\r' alone, so "a\nb\n" becomes
// "a\r\nb\r\n".
std::string ToCrlf(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

TEST(FormFileParse, ExampleFormGivesFullTree) {
    const FormObject form = vcl::ParseFormFile(kExample);

    EXPECT_EQ(form.name, "Form1");
    EXPECT_EQ(form.className, "TForm1");
    EXPECT_EQ(form.line, 1);
    // Dotted names such as Font.Height stay single properties of the form, not nested objects, so
    // the root has seven.
    ASSERT_EQ(form.properties.size(), 7u);

    const FormProperty& left = form.properties[0];
    EXPECT_EQ(left.name, "Left");
    EXPECT_EQ(left.line, 2);
    EXPECT_EQ(left.value.kind, Kind::Integer);
    EXPECT_EQ(left.value.integer, 169);

    const FormProperty& caption = form.properties[1];
    EXPECT_EQ(caption.name, "Caption");
    EXPECT_EQ(caption.value.kind, Kind::String);
    EXPECT_EQ(caption.value.text, "QuorVane");

    const FormProperty& color = form.properties[2];
    EXPECT_EQ(color.value.kind, Kind::Identifier);
    EXPECT_EQ(color.value.text, "clBtnFace");

    const FormProperty& height = form.properties[3];
    EXPECT_EQ(height.name, "Font.Height");
    EXPECT_EQ(height.line, 5);
    EXPECT_EQ(height.value.kind, Kind::Integer);
    // A leading '-' gives a negative Integer, not an identifier or an error.
    EXPECT_EQ(height.value.integer, -11);

    EXPECT_EQ(form.properties[4].value.text, "MS Sans Serif");

    const FormProperty& style = form.properties[5];
    EXPECT_EQ(style.name, "Font.Style");
    EXPECT_EQ(style.value.kind, Kind::Set);
    // An empty bracket pair is still a Set, just with no items.
    EXPECT_TRUE(style.value.items.empty());

    const FormProperty& order = form.properties[6];
    EXPECT_EQ(order.name, "OldCreateOrder");
    EXPECT_EQ(order.line, 8);
    // False is an ordinary identifier; the parser has no boolean kind.
    EXPECT_EQ(order.value.kind, Kind::Identifier);
    EXPECT_EQ(order.value.text, "False");

    ASSERT_EQ(form.children.size(), 2u);
    const FormObject& memo = form.children[0];
    EXPECT_EQ(memo.name, "Memo1");
    EXPECT_EQ(memo.className, "TMemo");
    EXPECT_EQ(memo.line, 9);
    ASSERT_EQ(memo.properties.size(), 2u);
    const FormProperty& lines = memo.properties[0];
    EXPECT_EQ(lines.name, "Lines.Strings");
    EXPECT_EQ(lines.line, 10);
    EXPECT_EQ(lines.value.kind, Kind::StringList);
    // A lone '' gives an empty item, and a doubled quote inside a string collapses to one quote.
    EXPECT_EQ(lines.value.items,
              (std::vector<std::string>{"", "Quorvane", "  It's here", ""}));
    // The list spans four lines; the next property must still be on line 15.
    EXPECT_EQ(memo.properties[1].name, "TabOrder");
    EXPECT_EQ(memo.properties[1].line, 15);
    EXPECT_EQ(memo.properties[1].value.integer, 0);
    EXPECT_TRUE(memo.children.empty());

    const FormObject& button = form.children[1];
    EXPECT_EQ(button.name, "Button1");
    EXPECT_EQ(button.className, "TButton");
    EXPECT_EQ(button.line, 17);
    ASSERT_EQ(button.properties.size(), 2u);
    EXPECT_EQ(button.properties[0].value.text, "Get Window List");
    EXPECT_EQ(button.properties[1].name, "OnClick");
    EXPECT_EQ(button.properties[1].line, 19);
    EXPECT_EQ(button.properties[1].value.kind, Kind::Identifier);
    EXPECT_EQ(button.properties[1].value.text, "Button1Click");
}

TEST(FormFileParse, CrlfAndMissingFinalNewlineGiveSameTree) {
    const std::string lf = kExample;
    const std::string expected = Dump(vcl::ParseFormFile(lf));
    EXPECT_EQ(Dump(vcl::ParseFormFile(ToCrlf(lf))), expected);
    // Drops the final '\n', so the root's "end" is the last thing in the text.
    EXPECT_EQ(Dump(vcl::ParseFormFile(lf.substr(0, lf.size() - 1))), expected);
    // "\r\n\t \n" and "\n\n" are both two line breaks, so every line number shifts by two in both
    // texts. The two parses are compared with each other rather than with the expected dump. The
    // trailing "\r\n\n" after the root's end must be accepted.
    EXPECT_EQ(Dump(vcl::ParseFormFile("\r\n\t \n" + ToCrlf(lf) + "\r\n\n")),
              Dump(vcl::ParseFormFile("\n\n" + lf)));
}

// Keywords in any case, a tab as indentation, and a colon with or without surrounding spaces must
// all parse the same.
TEST(FormFileParse, KeywordsIgnoreCaseAndChildrenMixWithProperties) {
    const FormObject form = vcl::ParseFormFile(
        "OBJECT A : TA\n"
        "\tX.Y.Z = 1\n"
        "  Object B:TB\n"
        "  END\n"
        "  _after9 = end\n"
        "  object C: TC\n"
        "  eNd\n"
        "End\n");
    // "_after9 = end" yields the identifier end: after '=' the word is a value, not the keyword
    // closing A. B is listed after _after9 only because Dump writes children last.
    EXPECT_EQ(Dump(form),
              "A:TA@1\n"
              "  X.Y.Z@2 Integer 1 []\n"
              "  _after9@5 Identifier 0 [end]\n"
              "  B:TB@3\n"
              "  C:TC@6\n");
}

// Only the field matching kind carries a value: integer for Integer, text for String and
// Identifier, items for Set and StringList. The rest stay 0, "" or empty.
struct ValueCase {
    const char* label;
    std::string source;  // text after `V = `
    Kind kind;
    std::int64_t integer;
    std::string text;
    std::vector<std::string> items;
};

TEST(FormFileParse, EachValueForm) {
    // The cases cover int64 at both bounds, '#' codes with leading zeros, an embedded NUL and
    // bytes of 128 and up kept as they are, and '+' joining strings within a line, across lines,
    // at a line's start and across CRLF.
    const std::vector<ValueCase> cases = {
        {"zero", "0", Kind::Integer, 0, "", {}},
        {"plus sign", "+7", Kind::Integer, 7, "", {}},
        {"leading zeros", "-007", Kind::Integer, -7, "", {}},
        {"int64 max", "9223372036854775807", Kind::Integer, INT64_MAX, "", {}},
        {"int64 min", "-9223372036854775808", Kind::Integer, INT64_MIN, "", {}},
        {"identifier", "_x9", Kind::Identifier, 0, "_x9", {}},
        {"empty string", "''", Kind::String, 0, "", {}},
        {"only a quote", "''''", Kind::String, 0, "'", {}},
        {"doubled quote", "'It''s'", Kind::String, 0, "It's", {}},
        {"codes glued", "'a'#13#10'b'", Kind::String, 0, "a\r\nb", {}},
        {"code first and NUL", "#65'b'#0", Kind::String, 0, std::string("Ab\0", 3), {}},
        {"code 255 and zeros", "#255#0065", Kind::String, 0, "\xFF" "A", {}},
        {"bytes >= 128 kept", "'\xE9t\xE9 \x80\xFF'", Kind::String, 0, "\xE9t\xE9 \x80\xFF", {}},
        {"tab inside", "'a\tb'", Kind::String, 0, "a\tb", {}},
        {"plus same line", "'ab' + 'cd'", Kind::String, 0, "abcd", {}},
        {"plus across lines", "'ab' +\n    'cd' +\n  #33", Kind::String, 0, "abcd!", {}},
        {"plus on next line", "'ab'\n  + 'cd'", Kind::String, 0, "abcd", {}},
        {"plus across CRLF", "'ab' +\r\n  'cd'", Kind::String, 0, "abcd", {}},
        {"empty set", "[]", Kind::Set, 0, "", {}},
        {"one member", "[fsBold]", Kind::Set, 0, "", {"fsBold"}},
        {"set over lines", "[ a ,\n  b,c ]", Kind::Set, 0, "", {"a", "b", "c"}},
        {"empty list", "()", Kind::StringList, 0, "", {}},
        {"items on one line", "('a' 'b')", Kind::StringList, 0, "", {"a", "b"}},
        {"joined items", "(\n 'a' + 'b'\n 'c'#13#10'd'\n 'e' +\n 'f')", Kind::StringList, 0, "",
         {"ab", "c\r\nd", "ef"}},
        {"list close on own line", "(\n  'x'\n)", Kind::StringList, 0, "", {"x"}},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The trailing property checks line counting resumes correctly after the value.
        const std::string text = "object A: T\n  V = " + c.source + "\n  Next = 1\nend\n";
        int valueLines = 0;
        for (char ch : c.source) valueLines += ch == '\n';
        FormObject form;
        // An unexpected throw is reported for this case only; continue skips the checks that would
        // otherwise run on the default-constructed form.
        try {
            form = vcl::ParseFormFile(text);
        } catch (const EFormError& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        ASSERT_EQ(form.properties.size(), 2u);
        const FormValue& v = form.properties[0].value;
        EXPECT_EQ(KindName(v.kind), KindName(c.kind));
        EXPECT_EQ(v.integer, c.integer);
        EXPECT_EQ(v.text, c.text);
        EXPECT_EQ(v.items, c.items);
        EXPECT_EQ(form.properties[1].line, 3 + valueLines);
    }
}

TEST(FormFileParse, NestingStopsAt32Objects) {
    const auto nested = [](int depth) {
        std::string s;
        // Builds depth headers and then depth "end" lines, so object Oi's header is on line i + 1.
        for (int i = 0; i < depth; ++i) s += "object O" + std::to_string(i) + ": T\n";
        for (int i = 0; i < depth; ++i) s += "end\n";
        return s;
    };
    const FormObject form = vcl::ParseFormFile(nested(32));
    int depth = 1;
    // Follows first children down to the innermost object; the root counts as level 1.
    for (const FormObject* o = &form; !o->children.empty(); o = &o->children[0]) ++depth;
    EXPECT_EQ(depth, 32);

    try {
        vcl::ParseFormFile(nested(33));
        FAIL() << "33 levels accepted";
    } catch (const EFormError& e) {
        EXPECT_EQ(e.Line(), 33);
        EXPECT_NE(std::string(e.what()).find("nested"), std::string::npos) << e.what();
    }
}

struct ErrorCase {
    const char* label;
    std::string text;
    int line;
    const char* word;  // part of the message a user needs to see
};

TEST(FormFileParse, MalformedInputNamesLineAndProblem) {
    const std::string head = "object A: T\n";
    const std::vector<ErrorCase> cases = {
        {"empty file", "", 1, "empty"},
        {"blank lines only", "\n \r\n\t", 3, "empty"},
        {"not an object", "thing A: T\nend\n", 1, "'object'"},
        {"bad first char", "\n{x}", 2, "bad character"},
        {"missing colon", "object A T\nend\n", 1, "':'"},
        {"missing class", "object A:\nend\n", 1, "class name"},
        {"missing name", "object : T\nend\n", 1, "object name"},
        {"missing '='", head + "  Caption 'x'\nend\n", 2, "expected '=' after property name 'Caption'"},
        {"'=' on next line", head + "  Left\n  = 1\nend\n", 2, "'='"},
        {"missing value", head + "  Left =\n  Top = 1\nend\n", 2, "missing value"},
        {"missing value at eof", head + "  Left = ", 2, "missing value"},
        {"value is bad char", head + "  Left = @\nend\n", 2, "bad character '@'"},
        {"sign without digits", head + "  Left = -\nend\n", 2, "digit"},
        {"int64 overflow", head + "  X = 9223372036854775808\nend\n", 2, "range"},
        {"negative overflow", head + "\n  X = -9223372036854775809\nend\n", 3, "range"},
        {"very long integer", head + "  X = " + std::string(100, '9') + "\nend\n", 2, "range"},
        {"unterminated string", head + "  S = 'abc\nend\n", 2, "unterminated string"},
        {"unterminated at CRLF", head + "  S = 'abc\r\nend\r\n", 2, "unterminated string"},
        {"unterminated at eof", head + "  S = 'abc", 2, "unterminated string"},
        {"lone CR in string", head + "  S = 'ab\rc'\nend\n", 2, "unterminated string"},
        {"unterminated after '+'", head + "  S = 'a' +\n    'b\nend\n", 3, "unterminated string"},
        {"'+' without string", head + "  S = 'a' +\nend\n", 3, "string after '+'"},
        {"code above 255", head + "  S = 'a'#256\nend\n", 2, "range"},
        {"code with many digits", head + "  S = #99999999999999999999\nend\n", 2, "range"},
        {"'#' without digits", head + "  S = 'a'#\nend\n", 2, "character code"},
        {"second value on line", head + "  Left = 1 2\nend\n", 2, "after value of 'Left'"},
        {"two strings as value", head + "  S = 'a' 'b'\nend\n", 2, "after value"},
        {"bad char after value", head + "  Left = 1;\nend\n", 2, "bad character ';'"},
        {"bad char as name", head + "  Left = 1\n  @Top = 2\nend\n", 3, "bad character '@'"},
        {"high byte as name", head + "  \xC3\xA9 = 1\nend\n", 2, "bad character byte 0xC3"},
        {"dot ends name", head + "  Font. = 1\nend\n", 2, "after 'Font.'"},
        {"set at eof", head + "  S = [a, b", 2, "unterminated set"},
        {"set runs into property", head + "  S = [a, b\n  Top = 1\nend\n", 3, "set"},
        {"set trailing comma", head + "  S = [a,]\nend\n", 2, "set member"},
        {"set number member", head + "  S = [1]\nend\n", 2, "set member"},
        {"list at eof", head + "  L = (\n    'a'\n", 4, "unterminated string list"},
        {"list runs into property", head + "  L = (\n    'a'\n  Top = 1\nend\n", 4, "string list"},
        {"missing end", head + "  Left = 1\n", 3, "missing 'end' for object 'A'"},
        {"child missing end", head + "  object B: T\n  end\n", 4, "missing 'end'"},
        {"text after root", head + "end\nobject B: T\nend\n", 3, "after the root"},
        {"text after end", head + "end x\n", 2, "after 'end'"},
        {"text after header", "object A: T x\nend\n", 1, "after class name"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.label);
        try {
            vcl::ParseFormFile(c.text);
            ADD_FAILURE() << "parsed without error";
        } catch (const EFormError& e) {
            const std::string what = e.what();
            EXPECT_EQ(e.Line(), c.line) << what;
            // rfind with position 0 matches only at the start, so the message must begin with
            // exactly "line N: ".
            EXPECT_EQ(what.rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << what;
            // The word may appear anywhere in the message after that prefix.
            EXPECT_NE(what.find(c.word), std::string::npos) << what;
        }
    }
}

}  // namespace

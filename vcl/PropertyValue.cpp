/*
 * Reads layout property values as the kind each property needs. Each accessor checks the value's
 * kind through Expect and throws an EFormError with the property's line, e.g. "Width must be a
 * number, not a string". AsBoolean and AsEnum build on AsIdentifier, and SameText gives all of
 * them case-insensitive matching.
 */
#include "PropertyValue.h"

#include <climits>

namespace vcl {

namespace {

const char* KindName(FormValue::Kind kind) {
    switch (kind) {
    case FormValue::Kind::Integer: return "a number";
    case FormValue::Kind::String: return "a string";
    case FormValue::Kind::Identifier: return "a name";
    case FormValue::Kind::Set: return "a set";
    case FormValue::Kind::StringList: return "a list of strings";
    }
    // Reached only for a kind outside the listed ones.
    return "a value";
}

void Expect(const FormProperty& p, FormValue::Kind kind) {
    if (p.value.kind != kind)
        throw EFormError(p.line, p.name + " must be " + KindName(kind) + ", not " + KindName(p.value.kind));
}

}  // namespace

// Folds only ASCII A to Z; other bytes must match exactly. Both strings must end together:
// "caption" matches "Caption", "Cap" does not.
bool SameText(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
        if (lower(x) != lower(y)) return false;
    }
    return i == a.size() && !b[i];
}

void ThrowUnknownProperty(const FormProperty& p, const std::string& className) {
    throw EFormError(p.line, "unknown property " + p.name + " of " + className);
}

int AsInteger(const FormProperty& p) {
    Expect(p, FormValue::Kind::Integer);
    // The stored integer is checked against int's range before narrowing.
    if (p.value.integer < INT_MIN || p.value.integer > INT_MAX)
        throw EFormError(p.line, p.name + " is out of range");
    return static_cast<int>(p.value.integer);
}

std::string AsString(const FormProperty& p) {
    Expect(p, FormValue::Kind::String);
    return p.value.text;
}

bool AsBoolean(const FormProperty& p) {
    // Only the identifiers False and True, in any case, are accepted.
    return AsEnum(p, {{"False", 0}, {"True", 1}}) != 0;
}

const std::string& AsIdentifier(const FormProperty& p) {
    Expect(p, FormValue::Kind::Identifier);
    return p.value.text;
}

const std::vector<std::string>& AsStringList(const FormProperty& p) {
    Expect(p, FormValue::Kind::StringList);
    return p.value.items;
}

const std::vector<std::string>& AsSet(const FormProperty& p) {
    Expect(p, FormValue::Kind::Set);
    return p.value.items;
}

int AsEnum(const FormProperty& p, std::initializer_list<std::pair<const char*, int>> names) {
    const std::string& name = AsIdentifier(p);
    std::string known;
    // Names are tried in order; the list of known names is built as it goes, so a failure reports
    // all of them, e.g. "(expected False, True)".
    for (const auto& [text, value] : names) {
        if (SameText(name, text)) return value;
        known += known.empty() ? text : std::string(", ") + text;
    }
    throw EFormError(p.line, "unknown value " + name + " of " + p.name + " (expected " + known + ")");
}

}  // namespace vcl

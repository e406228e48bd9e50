// JSON (RFC 8259) read back strictly, for the tests of qvlist's /json: any
// text a conforming parser would refuse throws, and so do names repeated in
// one object.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace test {

struct JsonValue {
    enum class Type { Null, Bool, Number, String, Array, Object };
    Type type = Type::Null;
    bool boolean = false;
    std::string text;  // a string's UTF-8, or a number as written
    std::vector<JsonValue> items;
    std::vector<std::pair<std::string, JsonValue>> members;  // in their order

    // The member of that name; throws if there is none.
    const JsonValue& operator[](const std::string& name) const;
    // A number without fraction or exponent; throws for anything else.
    long long Integer() const;
};

// Exactly one value, with whitespace around it at most.
JsonValue ParseJson(const std::string& text);

}  // namespace test

// What qvlist's /json writes, read back by a well-kept parser rather than one
// of ours, so that a fault our writer and our reader shared would still fail.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace test {

// Members kept in the order written.
using Json = nlohmann::ordered_json;

// Exactly one value, with whitespace around it at most; throws for any text
// RFC 8259 refuses and for a name repeated in one object.
Json ParseJson(const std::string& text);

// A number written without fraction or exponent; throws for anything else.
long long Integer(const Json& value);

}  // namespace test

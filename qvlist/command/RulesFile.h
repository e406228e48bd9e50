// A file of rules: UTF-8 (a BOM allowed), CR LF or LF line ends, a rule a
// line written as on the command line of a watch that acts, without /watch;
// empty lines and lines starting with # are skipped. Every line is checked
// before any rule runs, so a file with a fault does nothing.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "rules/Rule.h"

namespace qvlist {

// A line that is no rule, or a file that is no rules file: what() names
// the file, the line and the fault.
struct BadRulesFile : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The file could not be read: what() names it with the platform's words.
struct UnreadableRulesFile : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The rules of the file named, each with its line's number.
std::vector<Rule> ReadRulesFile(const std::wstring& path);

// The rules of a file's bytes; name is the file as the messages call it.
std::vector<Rule> ParseRules(const std::string& bytes, const std::string& name);

}  // namespace qvlist

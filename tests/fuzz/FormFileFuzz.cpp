#include "FormFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

int CountLines(std::string_view text) {
    int lines = 1;
    for (char c : text) lines += c == '\n';
    return lines;
}

// Every line the parser reports must exist in the input.
void CheckLines(const vcl::FormObject& o, int maxLine, int depth) {
    if (depth > 32 || o.line < 1 || o.line > maxLine || o.name.empty() || o.className.empty())
        std::abort();
    for (const vcl::FormProperty& p : o.properties)
        if (p.line < o.line || p.line > maxLine || p.name.empty()) std::abort();
    for (const vcl::FormObject& c : o.children) CheckLines(c, maxLine, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int maxLine = CountLines(text);
    try {
        CheckLines(vcl::ParseFormFile(text), maxLine, 1);
    } catch (const vcl::EFormError& e) {
        if (e.Line() < 1 || e.Line() > maxLine) std::abort();
    }
    return 0;
}

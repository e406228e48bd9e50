#include "TextCodes.h"

#include <climits>
#include <stdexcept>

namespace {

int Size(std::size_t n) {
    if (n > INT_MAX) throw std::length_error("text too long to convert");
    return static_cast<int>(n);
}

}  // namespace

std::string Narrow(const wchar_t* text, std::size_t length, UINT codePage) {
    if (length == 0) return {};
    const int need = WideCharToMultiByte(codePage, 0, text, Size(length), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(need > 0 ? need : 0), '\0');
    if (need <= 0 || WideCharToMultiByte(codePage, 0, text, Size(length), &bytes[0], need, nullptr, nullptr) != need)
        throw std::runtime_error("converting text to code page " + std::to_string(codePage) + " failed, error " +
                                 std::to_string(GetLastError()));
    return bytes;
}

std::string Narrow(const std::wstring& text, UINT codePage) { return Narrow(text.data(), text.size(), codePage); }

std::wstring Widen(const std::string& bytes, UINT codePage) {
    if (bytes.empty()) return {};
    const int need = MultiByteToWideChar(codePage, 0, bytes.data(), Size(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(need > 0 ? need : 0), L'\0');
    if (need <= 0 || MultiByteToWideChar(codePage, 0, bytes.data(), Size(bytes.size()), &text[0], need) != need)
        throw std::runtime_error("converting text from code page " + std::to_string(codePage) + " failed, error " +
                                 std::to_string(GetLastError()));
    return text;
}

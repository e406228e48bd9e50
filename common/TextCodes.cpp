#include "TextCodes.h"

#include <climits>
#include <stdexcept>

namespace {

int Size(std::size_t n) {
    if (n > INT_MAX) throw std::length_error("text too long to convert");
    return static_cast<int>(n);
}

[[noreturn]] void ConversionFailed(const char* direction, UINT codePage) {
    // Formatted by the platform: the library's string arithmetic weighs more in the exe.
    char text[96];
    wsprintfA(text, "converting text %s code page %u failed, error %lu", direction, codePage, GetLastError());
    throw std::runtime_error(text);
}

}  // namespace

std::string Narrow(const wchar_t* text, std::size_t length, UINT codePage) {
    if (length == 0) return {};
    const int need = WideCharToMultiByte(codePage, 0, text, Size(length), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(need > 0 ? need : 0), '\0');
    if (need <= 0 || WideCharToMultiByte(codePage, 0, text, Size(length), &bytes[0], need, nullptr, nullptr) != need)
        ConversionFailed("to", codePage);
    return bytes;
}

std::size_t WideLength(const std::string& bytes, UINT codePage) {
    if (bytes.empty()) return 0;
    const int need = MultiByteToWideChar(codePage, 0, bytes.data(), Size(bytes.size()), nullptr, 0);
    if (need <= 0) ConversionFailed("from", codePage);
    return static_cast<std::size_t>(need);
}

void WidenInto(const std::string& bytes, UINT codePage, wchar_t* text, std::size_t length) {
    if (MultiByteToWideChar(codePage, 0, bytes.data(), Size(bytes.size()), text, Size(length)) != Size(length))
        ConversionFailed("from", codePage);
}

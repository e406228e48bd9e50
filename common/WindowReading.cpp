/*
 * Reads a window's names with the ANSI queries into fixed buffers, and turns the buffers into
 * text: BufferLength stops at the first NUL and drops a last character the 79-byte cut left half
 * done.
 */
#include "WindowReading.h"

#include <cstring>

#include "NameQuery.h"

void ReadWindowA(HWND window, NameBuffer<char>& className, NameBuffer<char>& title) {
    ReadClassA(window, className);
    ReadTitleA(window, title);
}

void ReadTitleA(HWND window, NameBuffer<char>& title) { Query<char>(GetWindowTextA, window, title); }
void ReadClassA(HWND window, NameBuffer<char>& className) { Query<char>(GetClassNameA, window, className); }

namespace {

// The length without a last character whose bytes the cut left unfinished.
std::size_t WholeUtf8(const char* text, std::size_t length) {
    std::size_t lead = length;
    // Back over at most three continuation bytes (10xxxxxx) to the lead byte.
    while (lead > 0 && length - lead < 3 && (static_cast<BYTE>(text[lead - 1]) & 0xC0) == 0x80) --lead;
    if (lead == 0) return length;
    const BYTE first = static_cast<BYTE>(text[lead - 1]);
    const std::size_t need = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    // Example: 79 bytes ending E2 82 stop lead at 78, so first is E2 and need is 3. Only two bytes
    // remain from it, so 77 is returned.
    return length - (lead - 1) < need ? lead - 1 : length;
}

}  // namespace

std::size_t WholeCharacters(const char* text, std::size_t length, UINT codePage) {
    // A shorter text was not cut by the query, so its last character is whole.
    if (length < kNameMaxLength) return length;
    if (codePage == CP_UTF8 || (codePage == CP_ACP && GetACP() == CP_UTF8)) return WholeUtf8(text, length);
    std::size_t i = 0;
    // A trail byte can look like a lead byte, so the pairs are walked from the start rather than
    // from the end.
    while (i < length) {
        if (IsDBCSLeadByte(static_cast<BYTE>(text[i]))) {
            // A lead byte as the last byte lost its trail byte to the cut.
            if (i + 1 == length) return i;
            i += 2;
        } else {
            ++i;
        }
    }
    return length;
}

bool Vanished(HWND window, bool queryEmpty) { return queryEmpty && !IsWindow(window); }

std::size_t BufferLength(const char* buffer) { return WholeCharacters(buffer, strnlen(buffer, kNameBufferSize)); }

std::string BufferText(const char* buffer) { return std::string(buffer, BufferLength(buffer)); }

DWORD WindowProcessId(HWND window) {
    DWORD processId = 0;
    // A gone window yields 0, not whatever the id held.
    if (!GetWindowThreadProcessId(window, &processId)) return 0;
    return processId;
}

std::string HandleText(HWND window) {
    static const char kDigits[] = "0123456789ABCDEF";
    const auto value = reinterpret_cast<UINT_PTR>(window);
    std::string text = "0x";
    // Four bits per digit from the top: a 32-bit handle shifts 28 down to 0, giving 8 digits.
    for (int shift = static_cast<int>(sizeof value * 8) - 4; shift >= 0; shift -= 4)
        text += kDigits[(value >> shift) & 0xF];
    return text;
}

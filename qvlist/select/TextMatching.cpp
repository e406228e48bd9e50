#include "select/TextMatching.h"

#include <windows.h>

#include "TextCodes.h"

namespace qvlist {

std::wstring Folded(const std::wstring& text) {
    if (text.empty()) return text;
    const DWORD flags = LCMAP_LOWERCASE | LCMAP_LINGUISTIC_CASING;
    const int size = static_cast<int>(text.size());
    const int need = LCMapStringW(LOCALE_USER_DEFAULT, flags, text.data(), size, nullptr, 0);
    std::wstring folded(static_cast<std::size_t>(need > 0 ? need : 0), L'\0');
    if (need <= 0 || LCMapStringW(LOCALE_USER_DEFAULT, flags, text.data(), size, &folded[0], need) != need)
        return text;
    return folded;
}

std::wstring Unread(const std::string& bytes, Reading reading) {
    return Widen(bytes, reading == Reading::Wide ? CP_UTF8 : CP_ACP);
}

bool SameName(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

}  // namespace qvlist

/*
 * Builds a GDI font from a TFont at an already scaled height and owns it. Construction throws
 * rather than leave a null handle. A move hands the HFONT over and empties the source, so only one
 * owner deletes it.
 */
#include "Font.h"

#include <utility>

#include "Win32Error.h"

namespace vcl {

FontHandle::FontHandle(const TFont& font, int height) {
    font_ = CreateFontA(height, 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, font.Italic, font.Underline,
                        font.StrikeOut, font.Charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                        DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, font.Name.c_str());
    if (!font_) ThrowLastError("CreateFontA(" + font.Name + ")");
}

FontHandle::~FontHandle() {
    if (font_) DeleteObject(font_);
}

FontHandle::FontHandle(FontHandle&& other) noexcept : font_(std::exchange(other.font_, nullptr)) {}

FontHandle& FontHandle::operator=(FontHandle&& other) noexcept {
    if (this != &other) {
        if (font_) DeleteObject(font_);
        font_ = std::exchange(other.font_, nullptr);
    }
    return *this;
}

}  // namespace vcl

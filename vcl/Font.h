// A font as a layout describes it, and the GDI font made from it.
#pragma once

#include <windows.h>

#include <string>

namespace vcl {

struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = -11;  // pixels at the layout's pixels per inch; negative: character height
    BYTE Charset = DEFAULT_CHARSET;
    bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
};

// Owns one HFONT.
class FontHandle {
public:
    FontHandle() = default;
    FontHandle(const TFont& font, int height);  // height already scaled
    ~FontHandle();
    FontHandle(FontHandle&& other) noexcept;
    FontHandle& operator=(FontHandle&& other) noexcept;
    FontHandle(const FontHandle&) = delete;
    FontHandle& operator=(const FontHandle&) = delete;
    HFONT Get() const { return font_; }

private:
    HFONT font_ = nullptr;
};

}  // namespace vcl

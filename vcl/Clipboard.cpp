/*
 * Puts text on the clipboard as CF_UNICODETEXT and tells whether any text format is there.
 * GlobalText copies the text into movable global memory before the clipboard is opened, so a
 * failing allocation leaves the clipboard untouched. OpenedClipboard closes it on every exit path.
 */
#include "Clipboard.h"

#include <cstring>

#include "Win32Error.h"

namespace vcl {

namespace {

class OpenedClipboard {
public:
    explicit OpenedClipboard(HWND owner) {
        if (!OpenClipboard(owner)) ThrowLastError("Opening the clipboard");
    }
    ~OpenedClipboard() { CloseClipboard(); }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
};

// Memory the clipboard takes over once SetClipboardData succeeds.
class GlobalText {
public:
    // One extra wchar_t holds the terminator, so an empty view still gets a one-character block
    // holding only L'\0'.
    explicit GlobalText(std::wstring_view text)
        : memory_(GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
        if (!memory_) ThrowLastError("GlobalAlloc");
        auto* characters = static_cast<wchar_t*>(GlobalLock(memory_));
        // The destructor does not run for a throwing constructor, so the block is freed here.
        if (!characters) {
            GlobalFree(memory_);
            ThrowLastError("GlobalLock");
        }
        std::memcpy(characters, text.data(), text.size() * sizeof(wchar_t));
        characters[text.size()] = L'\0';
        GlobalUnlock(memory_);
    }
    ~GlobalText() {
        if (memory_) GlobalFree(memory_);
    }
    GlobalText(const GlobalText&) = delete;
    GlobalText& operator=(const GlobalText&) = delete;

    HGLOBAL Get() const { return memory_; }
    void Release() { memory_ = nullptr; }

private:
    HGLOBAL memory_;
};

}  // namespace

void SetClipboardText(HWND owner, std::wstring_view text) {
    // The memory is built first, so the clipboard is never emptied for text that cannot be copied.
    GlobalText memory(text);
    OpenedClipboard clipboard(owner);
    if (!EmptyClipboard()) ThrowLastError("Emptying the clipboard");
    if (!SetClipboardData(CF_UNICODETEXT, memory.Get())) ThrowLastError("Putting text on the clipboard");
    // Only now does the clipboard own the block; until then, any throw lets ~GlobalText free it.
    memory.Release();
}

// Any of the three text formats counts.
bool ClipboardHasText() {
    return IsClipboardFormatAvailable(CF_UNICODETEXT) || IsClipboardFormatAvailable(CF_TEXT) ||
           IsClipboardFormatAvailable(CF_OEMTEXT);
}

}  // namespace vcl

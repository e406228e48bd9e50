// A multi-line edit box. Its text has no length limit, so a report of any
// size is shown whole and the user can still type into it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Control.h"
#include "StringList.h"

namespace vcl {

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TMemo;

// The memo's text seen as lines.
class TMemoLines {
public:
    explicit TMemoLines(TMemo& memo) : memo_(memo) {}
    // Appends every line of the list with one update of the window's text:
    // line-by-line inserts are slow and honour the edit's text limit.
    void AddStrings(const TStringList& list);
    void Clear();

private:
    TMemo& memo_;
};

class TMemo : public TControl {
public:
    TMemo() : TControl("TMemo"), Lines(*this) {}

    TMemoLines Lines;
    bool WordWrap = true;

    std::string Text() const;
    // The window ends as one WM_SETTEXT leaves it (caret at the start, first
    // line at the top, nothing to undo, not modified), yet is only given the
    // lines that changed when that costs it less. On failure it is left
    // empty, never holding part of the old text and part of the new.
    void SetText(const std::string& text);
    void Clear() { SetText(std::string()); }

    // Between these the window keeps its old text while the new one is built
    // (Text and SetText work on the new one); it changes once, at the end.
    void BeginUpdate() { ++updating_; }
    void EndUpdate();
    // An update cut short shows the text built so far (the old one if none
    // was), or nothing when the window cannot take it.
    void AbandonUpdate() noexcept;

    // The user changed the text since it was last set (typing, pasting, an
    // undo); setting it clears this.
    bool Modified() const;
    // The place in Text() (a count of its bytes) of the character shown at a
    // point of the screen; kNoPlace outside the text box. The window's own
    // lines are not Text()'s: it may break a line at a lone LF too.
    static constexpr std::size_t kNoPlace = static_cast<std::size_t>(-1);
    std::size_t PlaceAt(POINT screen) const;
    // Selects Text()'s bytes from start to end and scrolls them into view.
    void Select(std::size_t start, std::size_t end);

    TScrollStyle ScrollBars() const { return scrollBars_; }
    // An edit takes its scroll bars at creation: a change re-creates it.
    void SetScrollBars(TScrollStyle style);

    void SetProperty(const FormProperty& p) override;

    // The window's own characters. Not std::wstring: that would link all of
    // its members into the exe, some 50 KB.
    using WideText = std::vector<wchar_t>;

protected:
    const char* WindowClass() const override { return "EDIT"; }
    DWORD Style() const override;
    DWORD ExStyle() const override { return WS_EX_CLIENTEDGE; }
    std::string InitialText() const override;
    void HandleCreated() override;
    // At the caret, brought into view.
    POINT KeyboardPopupPoint() const override;

private:
    void ShowText(const std::string& text);
    WideText WindowText() const;
    std::string AnsiWindowText() const;
    // An ANSI edit of Windows counts bytes under a double-byte code page,
    // Wine's counts characters: whether this one's positions are bytes.
    bool CountsBytes() const;

    TScrollStyle scrollBars_ = ssNone;
    std::string initialText_;  // until the window exists
    int updating_ = 0;
    std::optional<std::string> pending_;  // the text while updating, once set
};

// An update of the memo for the length of a scope: End shows the new text; a
// scope left without End, by an exception, abandons the update.
class TMemoUpdate {
public:
    explicit TMemoUpdate(TMemo& memo) : memo_(memo) { memo_.BeginUpdate(); }
    ~TMemoUpdate() {
        if (!ended_) memo_.AbandonUpdate();
    }
    TMemoUpdate(const TMemoUpdate&) = delete;
    TMemoUpdate& operator=(const TMemoUpdate&) = delete;

    void End() {
        ended_ = true;
        memo_.EndUpdate();
    }

private:
    TMemo& memo_;
    bool ended_ = false;
};

}  // namespace vcl

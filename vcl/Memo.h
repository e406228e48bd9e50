// A multi-line edit box. Its text has no length limit, so a report of any
// size is shown whole and the user can still type into it.
#pragma once

#include <string>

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
    void SetText(const std::string& text);
    void Clear() { SetText(std::string()); }

    TScrollStyle ScrollBars() const { return scrollBars_; }
    // An edit takes its scroll bars at creation: a change re-creates it.
    void SetScrollBars(TScrollStyle style);

    void SetProperty(const FormProperty& p) override;

protected:
    const char* WindowClass() const override { return "EDIT"; }
    DWORD Style() const override;
    DWORD ExStyle() const override { return WS_EX_CLIENTEDGE; }
    std::string InitialText() const override;
    void HandleCreated() override;

private:
    TScrollStyle scrollBars_ = ssNone;
    std::string initialText_;  // until the window exists
};

}  // namespace vcl

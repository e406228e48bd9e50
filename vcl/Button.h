// A push button that calls OnClick.
#pragma once

#include "Control.h"

namespace vcl {

class TButton : public TControl {
public:
    TButton() : TControl("TButton") {}
    TNotifyEvent OnClick;
    // A virtual key (116: F5) that clicks the button from anywhere in its
    // form; 0: none.
    WORD ShortCut = 0;

    void SetProperty(const FormProperty& p) override;
    void SetEvent(const FormProperty& p, TNotifyEvent handler) override;
    void Command(WORD code) override;
    bool IsShortCut(WORD key) const override { return ShortCut != 0 && key == ShortCut; }

protected:
    const char* WindowClass() const override { return "BUTTON"; }
    DWORD Style() const override { return BS_PUSHBUTTON | WS_TABSTOP; }
};

}  // namespace vcl

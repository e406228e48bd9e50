// A push button that calls OnClick.
#pragma once

#include "Control.h"

namespace vcl {

class TButton : public TControl {
public:
    TButton() : TControl("TButton") {}
    TNotifyEvent OnClick;

    void SetProperty(const FormProperty& p) override;
    void SetEvent(const FormProperty& p, TNotifyEvent handler) override;
    void Command(WORD code) override;

protected:
    const char* WindowClass() const override { return "BUTTON"; }
    DWORD Style() const override { return BS_PUSHBUTTON | WS_TABSTOP; }
};

}  // namespace vcl

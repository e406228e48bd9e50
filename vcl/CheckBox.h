// A check box; the user toggles it, the program reads Checked.
#pragma once

#include "Control.h"

namespace vcl {

class TCheckBox : public TControl {
public:
    TCheckBox() : TControl("TCheckBox") {}
    bool Checked() const;
    void SetChecked(bool checked);

    void SetProperty(const FormProperty& p) override;

protected:
    const char* WindowClass() const override { return "BUTTON"; }
    DWORD Style() const override { return BS_AUTOCHECKBOX | WS_TABSTOP; }
    void HandleCreated() override;

private:
    bool CaptionFits() const;

    bool initiallyChecked_ = false;
};

}  // namespace vcl

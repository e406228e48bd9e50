// Static text. Clicking it does nothing: it is tied to no other control.
#pragma once

#include "Control.h"

namespace vcl {

class TLabel : public TControl {
public:
    enum TAlignment { taLeftJustify, taRightJustify, taCenter };

    TLabel() : TControl("TLabel") {}
    TAlignment Alignment = taLeftJustify;
    // Fits the box to the text in the font the screen really has, so the
    // caption is never cut; the layout's position stays.
    bool AutoSize = true;

    void SetProperty(const FormProperty& p) override;

protected:
    const char* WindowClass() const override { return "STATIC"; }
    DWORD Style() const override;
    void HandleCreated() override;
};

}  // namespace vcl

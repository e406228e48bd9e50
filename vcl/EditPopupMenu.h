// A text box's context menu with the platform's own commands first (Undo,
// Cut, Copy, Paste, Delete, Select All), enabled as the platform enables
// them; items of the form's own can follow.
#pragma once

#include "PopupMenu.h"

namespace vcl {

class TEditPopupMenu : public TPopupMenu {
public:
    TEditPopupMenu();

protected:
    void DoPopup() override;

private:
    void Send(UINT message, WPARAM wp = 0, LPARAM lp = 0) const;
};

}  // namespace vcl

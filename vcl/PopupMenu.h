// A context menu: items with captions and handlers, shown where the user
// asked for it. Its items are enabled or greyed just before it shows.
#pragma once

#include <windows.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Object.h"

namespace vcl {

class TControl;

class TMenuItem : public TObject {
public:
    // "-" is a separator; "&" before a letter makes it the item's key.
    std::string Caption;
    bool Enabled = true;
    TNotifyEvent OnClick;
};

class TPopupMenu : public TObject {
public:
    TMenuItem& Add(const std::string& caption, TNotifyEvent onClick = {});
    void AddSeparator() { Add("-"); }
    std::size_t Count() const { return items_.size(); }
    TMenuItem& Items(std::size_t index) const { return *items_.at(index); }

    // Before the menu shows: the place to enable and grey its items.
    TNotifyEvent OnPopup;
    // Where the menu was asked for, in screen pixels, and for which control.
    POINT PopupPoint() const { return popupPoint_; }
    TControl* PopupComponent() const { return popupComponent_; }

    // Shows the menu at the point until the user picks an item or leaves it,
    // then runs the picked item's OnClick. Exceptions pass to the caller.
    void Popup(TControl& control, POINT screen);

protected:
    // Runs OnPopup; a menu with items of its own updates them here first.
    virtual void DoPopup();

private:
    std::vector<std::unique_ptr<TMenuItem>> items_;
    POINT popupPoint_ = {};
    TControl* popupComponent_ = nullptr;
};

}  // namespace vcl

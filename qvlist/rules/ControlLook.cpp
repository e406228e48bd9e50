#include "rules/ControlLook.h"

#include "act/ActOnControl.h"

namespace qvlist {

ControlLook::ControlLook(HWND window, Reading reading, ControlTextReader& texts)
    : reading_(reading), reader_(reading, texts), controls_(reader_.List(window)),
      shown_(controls_.size(), -1), takesInput_(controls_.size(), -1) {}

bool ControlLook::Able(std::size_t i, bool input) {
    const HWND control = controls_[i].handle;
    if (shown_[i] < 0) shown_[i] = IsWindowVisible(control) ? 1 : 0;
    if (!shown_[i] || !input) return shown_[i] != 0;
    if (takesInput_[i] < 0) takesInput_[i] = TakesInput(control) ? 1 : 0;
    return takesInput_[i] != 0;
}

PickedControls ControlLook::Pick(const ControlSelection& selection, unsigned facts, bool input) {
    PickedControls picked;
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        // What the program draws no message for comes first: a text is asked only of a control that could act.
        if (!Able(i, input)) continue;
        ControlFacts& f = controls_[i];
        if (PicksControl(selection, reading_, reader_, f)) {
            ControlFacts copy = f;
            if (reader_.Complete(copy, facts)) picked.controls.push_back(std::move(copy));
        } else if (f.hung || f.unasked) {
            ++picked.untold;
        }
    }
    return picked;
}

}  // namespace qvlist

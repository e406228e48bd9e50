#include "rules/ControlLook.h"

namespace qvlist {

ControlLook::ControlLook(HWND window, Reading reading, ControlTextReader& texts)
    : window_(window), reading_(reading), reader_(reading, texts), controls_(reader_.List(window)),
      ancestors_() {}

const ControlLook::Ancestor& ControlLook::Read(HWND w) {
    const auto known = ancestors_.find(w);
    if (known != ancestors_.end()) return known->second;
    Ancestor& a = ancestors_[w];
    const LONG style = GetWindowLongW(w, GWL_STYLE);
    a.shown = (style & WS_VISIBLE) != 0;
    a.enabled = (style & WS_DISABLED) == 0;
    if (w != window_) {
        const HWND parent = GetAncestor(w, GA_PARENT);
        if (parent && parent != GetDesktopWindow()) {
            const Ancestor up = Read(parent);  // a copy: the map may grow
            ancestors_[w].shown = ancestors_[w].shown && up.shown;
            ancestors_[w].enabled = ancestors_[w].enabled && up.enabled;
        }
    }
    return ancestors_[w];
}

bool ControlLook::Able(std::size_t i, bool input) {
    // Whether it is shown, and enabled with every window it lies in up to
    // the top-level one: read once a look for the windows the controls share.
    const Ancestor& a = Read(controls_[i].handle);
    return a.shown && (!input || a.enabled);
}

PickedControls ControlLook::Pick(const ControlSelection& selection, unsigned facts, bool input) {
    PickedControls picked;
    // The ClassNN and id first, then whether the control could act, and only
    // then its text, the one thing asked of its program.
    ControlSelection cheap = selection;
    cheap.text.clear();
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        ControlFacts& f = controls_[i];
        if (!PicksControl(cheap, reading_, reader_, f) || !Able(i, input)) continue;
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

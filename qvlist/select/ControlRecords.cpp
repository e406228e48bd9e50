#include "select/ControlRecords.h"

#include <utility>

#include "ControlAtPoint.h"

namespace qvlist {

PickedControls SelectControls(const std::vector<HWND>& windows, const ControlSelection& selection, Reading reading,
                              unsigned facts, ControlTextReader& texts) {
    ControlFactsReader reader(reading, texts);
    PickedControls picked;
    for (const HWND window : windows) {
        // The window itself there, or nothing: no control is at the point.
        const HWND at = selection.atPoint ? DeepestControlAt(window, selection.point) : nullptr;
        for (ControlFacts& f : reader.List(window)) {
            if (selection.atPoint && f.handle != at) continue;
            if (PicksControl(selection, reading, reader, f)) {
                if (reader.Complete(f, facts)) picked.controls.push_back(std::move(f));
            } else if (f.hung || f.unasked) {
                ++picked.untold;
            }
        }
    }
    return picked;
}

}  // namespace qvlist

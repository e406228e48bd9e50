#include "select/ControlRecords.h"

#include <utility>

#include "ControlAtPoint.h"

namespace qvlist {

std::vector<ControlFacts> SelectControls(const std::vector<HWND>& windows, const ControlSelection& selection,
                                         Reading reading, unsigned facts, ControlTextReader& texts) {
    ControlFactsReader reader(reading, texts);
    std::vector<ControlFacts> picked;
    for (const HWND window : windows) {
        // The window itself there, or nothing: no control is at the point.
        const HWND at = selection.atPoint ? DeepestControlAt(window, selection.point) : nullptr;
        for (ControlFacts& f : reader.List(window))
            if ((!selection.atPoint || f.handle == at) && PicksControl(selection, reading, reader, f) &&
                reader.Complete(f, facts))
                picked.push_back(std::move(f));
    }
    return picked;
}

}  // namespace qvlist

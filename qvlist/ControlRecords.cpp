#include "ControlRecords.h"

#include <utility>

namespace qvlist {

std::vector<ControlFacts> SelectControls(const std::vector<HWND>& windows, const ControlSelection& selection,
                                         Reading reading, unsigned facts, ControlTextReader& texts) {
    ControlFactsReader reader(reading, texts);
    std::vector<ControlFacts> picked;
    for (const HWND window : windows)
        for (ControlFacts& f : reader.List(window))
            if (PicksControl(selection, reading, reader, f) && reader.Complete(f, facts)) picked.push_back(std::move(f));
    return picked;
}

}  // namespace qvlist

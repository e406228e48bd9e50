#include "select/PointedSelection.h"

#include <algorithm>

#include "ClickPick.h"
#include "output/OutputSink.h"
#include "output/StopSignal.h"
#include "PointedWindow.h"

namespace qvlist {

int FindPointedWindow(Selection& selection, const Deadline& deadline) {
    using Pointing = Selection::Pointing;
    POINT at = selection.point;
    if (selection.pointing == Pointing::Pointer && !PointerAt(at)) {
        selection.pointed = nullptr;  // no pointer (a desktop without one): nothing there
        return 0;
    }
    if (selection.pointing == Pointing::Click) {
        // Ctrl+C ends the pick like Esc, with the hooks and the outline gone.
        const StopSignal stop;
        StandardOutput(STD_ERROR_HANDLE, CP_ACP)->Write("Click the window to pick it (Esc cancels)\r\n");
        // 0 is no limit: the least limit is 1 ms.
        const DWORD limit = deadline.Limited() ? std::max<DWORD>(deadline.CallLimit(), 1) : 0;
        const Pick pick = PickByClick(limit, stop.Event());
        if (pick.end == PickEnd::TimedOut) {
            StandardOutput(STD_ERROR_HANDLE, CP_ACP)->Write("qvlist: /pick: no window was clicked within the timeout\r\n");
            return 5;
        }
        if (pick.end != PickEnd::Picked) {
            selection.pointed = nullptr;
            return 3;
        }
        at = pick.point;
    }
    selection.point = at;
    selection.pointed = TopWindowAt(at);
    return 0;
}

}  // namespace qvlist

#include "select/ControlSelection.h"

#include "select/TextMatching.h"

namespace qvlist {

bool PicksControl(const ControlSelection& s, Reading reading, ControlFactsReader& reader, ControlFacts& f) {
    // The ClassNN is known from the list; the id is a query, the text a message.
    if (!s.classNN.empty() && !SameName(Unread(f.classNN, reading), s.classNN)) return false;
    if (s.byId) {
        if (!reader.Complete(f, kControlId) || f.id != s.id) return false;
    }
    if (!s.text.empty()) {
        if (!reader.Complete(f, kControlText)) return false;
        if (Folded(Unread(f.text, reading)).find(Folded(s.text)) == std::wstring::npos) return false;
    }
    return true;
}

}  // namespace qvlist

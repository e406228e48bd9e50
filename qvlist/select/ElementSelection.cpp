#include "select/ElementSelection.h"

#include <algorithm>

#include "select/TextMatching.h"

namespace qvlist {

bool MayHoldElement(const ElementSelection& s, const Element& element, ElementFacts& f) {
    if (s.byPath) {
        const std::size_t n = std::min(f.path.size(), s.path.size());
        if (!std::equal(f.path.begin(), f.path.begin() + static_cast<std::ptrdiff_t>(n), s.path.begin()) ||
            f.path.size() > s.path.size())
            return false;
    }
    if (s.atPoint) {
        element.Read(f, kElementPlace);
        // An element that gives no place may still hold one that does.
        if (f.width > 0 && f.height > 0 &&
            (s.point.x < f.x || s.point.y < f.y || s.point.x >= f.x + f.width || s.point.y >= f.y + f.height))
            return false;
    }
    return true;
}

bool PicksElement(const ElementSelection& s, const Element& element, ElementFacts& f) {
    if (s.byPath && f.path != s.path) return false;
    if (s.byRole) {
        element.Read(f, kElementRole);
        if (s.roleText.empty() ? f.roleNumber != s.role || f.roleNumber == 0 : Folded(f.role) != Folded(s.roleText))
            return false;
    }
    if (!s.name.empty()) {
        element.Read(f, kElementName);
        if (Folded(f.name).find(Folded(s.name)) == std::wstring::npos) return false;
    }
    return true;
}

}  // namespace qvlist

/*
 * Turns a layout's anchor names into bit flags, and works out where an anchored control goes in a
 * resized client area and how small that area may get. AnchoredPlace and SmallestClient both split
 * the anchors and the designed rectangle into a horizontal and a vertical Axis, then run the same
 * per-axis rule on each.
 */
#include "Anchors.h"

#include <algorithm>

#include "PropertyValue.h"

namespace vcl {

namespace {

struct Axis {
    bool nearEdge, farEdge;  // anchored to the left/top, to the right/bottom
    int low, high;           // the control's span along the axis
};

Axis Horizontal(TAnchors a, const RECT& r) { return {(a & akLeft) != 0, (a & akRight) != 0, r.left, r.right}; }
Axis Vertical(TAnchors a, const RECT& r) { return {(a & akTop) != 0, (a & akBottom) != 0, r.top, r.bottom}; }

// Measured from the design on every resize, so no rounding piles up.
void Follow(const Axis& a, int designed, int now, LONG& low, LONG& high) {
    const int change = now - designed;
    low = a.low;
    high = a.high;
    if (a.farEdge) high += change;
    if (a.farEdge && !a.nearEdge) low += change;
    if (!a.farEdge && !a.nearEdge) {
        low += change / 2;
        high += change / 2;
    }
}

// Example with designed 400 and the control at 10..110: with both edges and minStretch 20, the
// result is 400-80=320, leaving a 20-pixel span. With the far edge only, 390 brings left to 0.
// With the near edge only, 110 is needed. With neither, the result is max(380,-180)=380.
int Smallest(const Axis& a, int designed, int minStretch) {
    const int extent = a.high - a.low;
    if (a.nearEdge && a.farEdge) return designed - std::max(0, extent - minStretch);
    if (a.farEdge) return designed - a.low;
    if (a.nearEdge) return a.high;
    return std::max(designed - 2 * a.low, 2 * a.high - designed);
}

}  // namespace

TAnchors AsAnchors(const FormProperty& p) {
    TAnchors anchors = 0;
    for (const std::string& name : AsSet(p)) {
        if (SameText(name, "akLeft")) anchors |= akLeft;
        else if (SameText(name, "akTop")) anchors |= akTop;
        else if (SameText(name, "akRight")) anchors |= akRight;
        else if (SameText(name, "akBottom")) anchors |= akBottom;
        else throw EFormError(p.line, "unknown anchor " + name + " (expected akLeft, akTop, akRight, akBottom)");
    }
    return anchors;
}

RECT AnchoredPlace(TAnchors anchors, const RECT& designed, SIZE designedClient, SIZE client) {
    RECT r;
    Follow(Horizontal(anchors, designed), designedClient.cx, client.cx, r.left, r.right);
    Follow(Vertical(anchors, designed), designedClient.cy, client.cy, r.top, r.bottom);
    return r;
}

SIZE SmallestClient(TAnchors anchors, const RECT& designed, SIZE designedClient, int minStretch) {
    return {Smallest(Horizontal(anchors, designed), designedClient.cx, minStretch),
            Smallest(Vertical(anchors, designed), designedClient.cy, minStretch)};
}

}  // namespace vcl

// Which edges of its parent a control keeps its distance to when the parent
// is resized, as a layout's `Anchors = [akLeft, akTop, akRight, akBottom]`
// says. Anchored to both edges of an axis, the control stretches; to neither,
// it keeps its place in the middle.
#pragma once

#include <windows.h>

#include "FormFile.h"

namespace vcl {

enum TAnchorKind : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = unsigned;

// A set of the four names; anything else throws EFormError naming the line.
TAnchors AsAnchors(const FormProperty& p);

// The control's place in a client area of `client` size, given its place
// `designed` in one of `designedClient` size.
RECT AnchoredPlace(TAnchors anchors, const RECT& designed, SIZE designedClient, SIZE client);

// The smallest client area in which the control is still whole, with at
// least `minStretch` pixels left along an axis on which it stretches.
SIZE SmallestClient(TAnchors anchors, const RECT& designed, SIZE designedClient, int minStretch);

}  // namespace vcl

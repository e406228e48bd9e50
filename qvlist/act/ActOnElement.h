// The actions on an accessible element, done on the thread that holds it,
// each done as the platform reports it: the default action, the focus, the
// selection, a value read back, a click posted at its centre.
#pragma once

#include <string>

#include "act/ElementRequest.h"
#include "AccessibleElement.h"
#include "Deadline.h"

namespace qvlist {

// Empty when done; else why not, for the line about the element. A state
// asked for is read again until it shows, within the deadline.
std::string ActOnElement(const Element& element, ElementFacts& facts, const ElementAction& action,
                         const Deadline& deadline);

}  // namespace qvlist

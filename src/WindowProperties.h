// The "Window properties" box's text: what qvlist /json says of a window.
#pragma once

#include "WideString.h"
#include "WindowFacts.h"

// One "Name: value" line per fact, CR LF between them. Facts read wide
// (UTF-8). A control character in a name is written as an escape (\n, \x1B),
// so no window can add a line of its own.
WideString WindowPropertiesText(const WindowFacts& facts);

// /keys KEYS read strictly: chords separated by blanks, each modifiers and
// one key joined by +, the key perhaps followed by *N; names in any letter
// case. Anything else throws BadCommandLine naming the chord.
#pragma once

#include <string>

#include "act/KeyChord.h"

namespace qvlist {

// At most this many presses of one chord (KEY*N).
constexpr unsigned kMostPresses = 1000;

KeyChords ParseKeys(const std::wstring& value);

// The chord as /keys names it ("Ctrl+S", "Tab*2"); empty for a key /keys
// has no name for.
std::wstring ChordText(const KeyChord& chord);

}  // namespace qvlist

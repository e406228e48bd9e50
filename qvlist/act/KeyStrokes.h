// A chord as the keyboard makes it: each modifier down, the key down and up,
// the modifiers up again in reverse order.
#pragma once

#include <windows.h>

#include <vector>

#include "act/KeyChord.h"

namespace qvlist {

struct KeyStroke {
    BYTE key;       // a virtual key; the left one of a modifier pair
    bool up;        // released, else pressed
    bool extended;  // a key of the keyboard's extended set (arrows, Home, Win...)
};

std::vector<KeyStroke> ChordStrokes(const KeyChord& chord);

// The key ups a chord cut short after its first `done` strokes still owes:
// every key left down, let go in the keyboard's order, so no modifier stays
// down for the program.
std::vector<KeyStroke> LetGo(const std::vector<KeyStroke>& strokes, std::size_t done);

// The modifier keys, both of each pair, the generic ones and Win: what a held
// modifier shows as in a keyboard state.
extern const BYTE kModifierKeys[11];

}  // namespace qvlist

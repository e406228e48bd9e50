// A chord of /keys: modifiers held while one key is pressed, as often as
// asked. Virtual keys, not characters: what is typed is the program's and
// the keyboard layout's to decide.
#pragma once

#include <windows.h>

#include <vector>

namespace qvlist {

struct KeyChord {
    enum Modifier : unsigned { Ctrl = 1, Alt = 2, Shift = 4, Win = 8 };
    unsigned modifiers = 0;  // Modifier bits
    BYTE key = 0;            // a virtual key
    unsigned times = 1;      // KEY*N

    bool Holds(Modifier m) const { return (modifiers & m) != 0; }
};

using KeyChords = std::vector<KeyChord>;

// Each chord as often as it is pressed: Tab*3 counts three.
inline unsigned PressCount(const KeyChords& chords) {
    unsigned count = 0;
    for (const KeyChord& chord : chords) count += chord.times;
    return count;
}

}  // namespace qvlist

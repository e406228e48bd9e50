#include "act/KeyStrokes.h"

#include <algorithm>

namespace qvlist {

const BYTE kModifierKeys[11] = {VK_SHIFT, VK_LSHIFT, VK_RSHIFT, VK_CONTROL, VK_LCONTROL, VK_RCONTROL,
                                VK_MENU,  VK_LMENU,  VK_RMENU,  VK_LWIN,    VK_RWIN};

namespace {

// The keys a keyboard sends with its extended prefix (E0) among those /keys
// names; programs tell Home from the number pad's 7 by it.
bool Extended(BYTE key) {
    switch (key) {
    case VK_INSERT: case VK_DELETE: case VK_HOME: case VK_END: case VK_PRIOR: case VK_NEXT:
    case VK_UP: case VK_DOWN: case VK_LEFT: case VK_RIGHT: case VK_APPS: case VK_LWIN: return true;
    default: return false;
    }
}

}  // namespace

std::vector<KeyStroke> ChordStrokes(const KeyChord& chord) {
    // The order people hold them in.
    const struct {
        KeyChord::Modifier modifier;
        BYTE key;
    } order[] = {{KeyChord::Ctrl, VK_LCONTROL}, {KeyChord::Alt, VK_LMENU}, {KeyChord::Shift, VK_LSHIFT},
                 {KeyChord::Win, VK_LWIN}};
    std::vector<KeyStroke> held;
    for (const auto& m : order)
        if (chord.Holds(m.modifier)) held.push_back({m.key, false, Extended(m.key)});
    std::vector<KeyStroke> strokes = held;
    strokes.push_back({chord.key, false, Extended(chord.key)});
    strokes.push_back({chord.key, true, Extended(chord.key)});
    for (auto m = held.rbegin(); m != held.rend(); ++m) strokes.push_back({m->key, true, m->extended});
    return strokes;
}

std::vector<KeyStroke> LetGo(const std::vector<KeyStroke>& strokes, std::size_t done) {
    std::vector<KeyStroke> down;
    for (std::size_t i = 0; i < done && i < strokes.size(); ++i) {
        const KeyStroke& s = strokes[i];
        if (!s.up) down.push_back(s);
        else down.erase(std::remove_if(down.begin(), down.end(), [&](const KeyStroke& d) { return d.key == s.key; }),
                        down.end());
    }
    std::vector<KeyStroke> ups;
    for (auto d = down.rbegin(); d != down.rend(); ++d) ups.push_back({d->key, true, d->extended});
    return ups;
}

}  // namespace qvlist

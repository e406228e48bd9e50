#include "command/KeyChords.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "command/SwitchValues.h"
#include "TextCodes.h"

namespace qvlist {

namespace {

struct KeyName {
    const char* name;  // lower case
    BYTE key;
};

// Letters, digits and function keys are found by their pattern; these by name.
// The punctuation keys are the platform's OEM keys: Plus, Minus, Comma and
// Period on every layout, the others where a US layout has them.
const KeyName kKeys[] = {
    {"enter", VK_RETURN}, {"tab", VK_TAB}, {"esc", VK_ESCAPE}, {"space", VK_SPACE}, {"backspace", VK_BACK},
    {"delete", VK_DELETE}, {"insert", VK_INSERT}, {"home", VK_HOME}, {"end", VK_END}, {"pageup", VK_PRIOR},
    {"pagedown", VK_NEXT}, {"up", VK_UP}, {"down", VK_DOWN}, {"left", VK_LEFT}, {"right", VK_RIGHT},
    {"apps", VK_APPS}, {"plus", VK_OEM_PLUS}, {"minus", VK_OEM_MINUS}, {"comma", VK_OEM_COMMA},
    {"period", VK_OEM_PERIOD}, {"semicolon", VK_OEM_1}, {"slash", VK_OEM_2}, {"backquote", VK_OEM_3},
    {"leftbracket", VK_OEM_4}, {"backslash", VK_OEM_5}, {"rightbracket", VK_OEM_6}, {"quote", VK_OEM_7},
};

const struct {
    const char* name;
    KeyChord::Modifier modifier;
} kModifiers[] = {{"ctrl", KeyChord::Ctrl}, {"alt", KeyChord::Alt}, {"shift", KeyChord::Shift}, {"win", KeyChord::Win}};

// ASCII alone: a name is never another letter in some locale's case rules.
std::string Lower(const std::wstring& name) {
    std::string lower;
    for (const wchar_t c : name) {
        if (c > 0x7E) return {};
        lower += static_cast<char>(c >= L'A' && c <= L'Z' ? c - L'A' + L'a' : c);
    }
    return lower;
}

bool Digits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The key's virtual key, or 0 for no key's name.
BYTE KeyNamed(const std::string& name) {
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return static_cast<BYTE>('A' + (name[0] - 'a'));
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return static_cast<BYTE>(name[0]);
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f' && Digits(name.substr(1)) && name[1] != '0') {
        const int n = std::stoi(name.substr(1));
        if (n <= 24) return static_cast<BYTE>(VK_F1 + n - 1);
    }
    for (const KeyName& k : kKeys)
        if (name == k.name) return k.key;
    return 0;
}

unsigned ModifierNamed(const std::string& name) {
    for (const auto& m : kModifiers)
        if (name == m.name) return m.modifier;
    return 0;
}

std::vector<std::wstring> Split(const std::wstring& text, wchar_t separator) {
    std::vector<std::wstring> parts(1);
    for (const wchar_t c : text) {
        if (c == separator) parts.emplace_back();
        else parts.back() += c;
    }
    return parts;
}

[[noreturn]] void BadName(const std::wstring& name, const std::wstring& chord) {
    BadArgument("/keys: no key is named \"" + Narrow(name, CP_ACP) + "\" in", chord);
}

KeyChord ParseChord(const std::wstring& text) {
    const std::vector<std::wstring> parts = Split(text, L'+');
    if (std::any_of(parts.begin(), parts.end(), [](const std::wstring& p) { return p.empty(); }))
        BadArgument("/keys: a chord is modifiers and one key joined by +, not", text);
    KeyChord chord;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        const std::string name = Lower(parts[i]);
        const unsigned modifier = ModifierNamed(name);
        if (!modifier) {
            if (KeyNamed(name)) BadArgument("/keys: a chord has one key, after its modifiers, not", text);
            BadName(parts[i], text);
        }
        if (chord.modifiers & modifier) BadArgument("/keys: a modifier twice in", text);
        chord.modifiers |= modifier;
    }
    std::wstring key = parts.back();
    const std::size_t star = key.find(L'*');
    if (star != std::wstring::npos) {
        const std::string count = Lower(key.substr(star + 1));
        const std::string need = "/keys: KEY*N presses a key N times, N from 1 to " + std::to_string(kMostPresses) + ", not";
        // Plain digits only: no leading zero, and never more than stoul takes.
        if (!Digits(count) || count.size() > 4 || count[0] == '0') BadArgument(need, text);
        chord.times = static_cast<unsigned>(std::stoul(count));
        if (chord.times < 1 || chord.times > kMostPresses) BadArgument(need, text);
        key.resize(star);
        if (key.empty()) BadArgument("/keys: a chord is modifiers and one key joined by +, not", text);
    }
    const std::string name = Lower(key);
    if (ModifierNamed(name)) BadArgument("/keys: modifiers without a key:", text);
    chord.key = KeyNamed(name);
    if (!chord.key) BadName(key, text);
    return chord;
}

}  // namespace

KeyChords ParseKeys(const std::wstring& value) {
    KeyChords chords;
    std::wstring chord;
    for (std::size_t i = 0; i <= value.size(); ++i) {
        if (i < value.size() && value[i] != L' ' && value[i] != L'\t') {
            chord += value[i];
            continue;
        }
        if (!chord.empty()) chords.push_back(ParseChord(chord));
        chord.clear();
    }
    if (chords.empty()) BadArgument("/keys needs chords separated by spaces, such as \"Ctrl+S\" or \"Tab*3 Enter\", not", value);
    return chords;
}

std::wstring ChordText(const KeyChord& chord) {
    std::string key;
    if ((chord.key >= 'A' && chord.key <= 'Z') || (chord.key >= '0' && chord.key <= '9')) key = std::string(1, static_cast<char>(chord.key));
    else if (chord.key >= VK_F1 && chord.key <= VK_F24) key = "F" + std::to_string(chord.key - VK_F1 + 1);
    for (const KeyName& k : kKeys)
        if (key.empty() && k.key == chord.key) {
            key = k.name;
            key[0] = static_cast<char>(key[0] - 'a' + 'A');
            // The two-word names as the usage spells them.
            if (key == "Pageup" || key == "Pagedown" || key == "Leftbracket" || key == "Rightbracket")
                key[key.size() - (key.back() == 't' ? 7 : key.back() == 'p' ? 2 : 4)] -= 'a' - 'A';
        }
    if (key.empty()) return {};
    std::string text;
    for (const auto& m : kModifiers)
        if (chord.modifiers & m.modifier) text += std::string(1, static_cast<char>(m.name[0] - 'a' + 'A')) + (m.name + 1) + "+";
    text += key;
    if (chord.times > 1) text += "*" + std::to_string(chord.times);
    return Widen(text, CP_ACP);
}

}  // namespace qvlist

#include "select/ControlSelection.h"

#include "select/TextMatching.h"

namespace qvlist {

namespace {

// The text as the control shows it: a lone & marks the next letter.
std::wstring WithoutMnemonics(const std::wstring& text) {
    std::wstring shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && ++i == text.size()) break;
        shown += text[i];
    }
    return shown;
}

}  // namespace

bool PicksControl(const ControlSelection& s, Reading reading, ControlFactsReader& reader, ControlFacts& f) {
    // The ClassNN is known from the list; the id is a query, the text a message.
    if (!s.classNN.empty() && !SameName(Unread(f.classNN, reading), s.classNN)) return false;
    if (s.byId) {
        if (!reader.Complete(f, kControlId) || f.id != s.id) return false;
    }
    if (!s.text.empty() || !s.wholeText.empty()) {
        if (!reader.Complete(f, kControlText)) return false;
        const std::wstring text = Unread(f.text, reading);
        if (!s.text.empty() && Folded(text).find(Folded(s.text)) == std::wstring::npos) return false;
        const std::wstring whole = Folded(s.wholeText);
        if (!s.wholeText.empty() && Folded(text) != whole && Folded(WithoutMnemonics(text)) != whole) return false;
    }
    return true;
}

}  // namespace qvlist

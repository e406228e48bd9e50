#include "record/RecordedSteps.h"

#include "command/KeyChords.h"
#include "WindowFacts.h"

namespace qvlist {

namespace {

using Form = StepArgument::Form;

// Another program's text between quotes in a comment: its own quotes as '.
std::wstring Quoted(std::wstring text) {
    for (wchar_t& c : text)
        if (c == L'"') c = L'\'';
    return L"\"" + text + L"\"";
}

std::wstring KeysText(const KeyChords& chords) {
    std::wstring text;
    for (const KeyChord& chord : chords) text += (text.empty() ? L"" : L" ") + ChordText(chord);
    return text;
}

// A line break in a text of several lines is text: typed in order with the
// characters around it, where Enter posted as a key between two texts may
// reach the program after the second (seen under load).
bool LineBreakInText(const InputEvent& event, HWND control) {
    wchar_t name[16] = {};
    return control && event.chord.key == VK_RETURN && event.chord.modifiers == 0 &&
           RealGetWindowClassW(control, name, 16) && lstrcmpiW(name, L"Edit") == 0 &&
           (GetWindowLongW(control, GWL_STYLE) & ES_MULTILINE);
}

}  // namespace

bool RecordedSteps::Begin(Kind kind, HWND window, HWND control) {
    Close();
    current_ = Open();
    current_.kind = kind;
    current_.window = window;
    current_.control = control;
    current_.windowTarget = WindowTarget(window);
    if (!current_.windowTarget.found) return false;
    if (control) {
        current_.controlTarget = ControlTarget(window, control);
        if (!current_.controlTarget.found) return false;
    }
    open_ = true;
    return true;
}

void RecordedSteps::Close() {
    if (!open_) return;
    open_ = false;
    const Open& open = current_;
    Step step;
    step.window = open.windowTarget.arguments;
    const std::wstring in = L" in " + Quoted(open.windowTarget.name);
    const std::wstring where = open.control ? L" into " + Quoted(open.controlTarget.name) + in : in;
    if (open.control) step.target = open.controlTarget.arguments;
    switch (open.kind) {
    case Kind::Click:
        step.action = {{L"click", Form::Flag, {}}};
        step.said = L"clicked " + Quoted(open.controlTarget.name) + in;
        break;
    case Kind::Element:
        step.target = open.controlTarget.arguments;
        step.action = {{open.invokes ? L"invoke" : L"click", Form::Flag, {}}};
        step.said = L"clicked " + Quoted(open.controlTarget.name) + in;
        break;
    case Kind::Activate:
        step.action = {{L"activate", Form::Flag, {}}};
        step.said = L"clicked" + in + L", which brought it to the front";
        break;
    case Kind::Send:
        step.action = {{L"send", Form::Text, open.text}};
        // A loaded machine was seen to take 10 s for 80 characters.
        step.actionSeconds = static_cast<unsigned>(open.text.size() / 4);
        step.said = L"typed " + Quoted(open.text) + where;
        break;
    case Kind::Keys:
        step.action = {{L"keys", Form::Quoted, KeysText(open.chords)}};
        step.said = L"pressed " + KeysText(open.chords) + (open.control ? L" in " + Quoted(open.controlTarget.name) + in : in);
        break;
    case Kind::Secret:
        step.action = {{L"settextenv", Form::Word, open.secret}};
        step.secret = open.secret;
        step.said = L"typed a password" + where;
        secrets_.push_back(open.secret + L": the password typed" + where);
        break;
    case Kind::Frame: {
        // What the press on the frame came to, now that it is over.
        if (!IsWindow(open.window)) {
            step.action = {{L"close", Form::Flag, {}}};
            step.said = L"closed" + in + L" by its frame";
            break;
        }
        RECT now = {};
        GetWindowRect(open.window, &now);
        if (EqualRect(&now, &open.frameRect)) return;  // a press on the title bar, no more
        WindowFactsReader reader(Reading::Wide);
        WindowFacts facts;
        facts.handle = open.window;
        if (!reader.Complete(facts, kFactFrame)) return;
        const std::wstring place = std::to_wstring(facts.x) + L"," + std::to_wstring(facts.y) + L"," +
                                   std::to_wstring(facts.width) + L"," + std::to_wstring(facts.height);
        step.action = {{L"move", Form::Word, place}};
        step.said = L"moved or sized" + in + L" to " + place;
        break;
    }
    }
    for (const std::wstring* doubt : {&open.windowTarget.doubt, &open.controlTarget.doubt, &open.late})
        if (!doubt->empty()) {
            step.said += L" (" + *doubt + L")";
            doubts_.push_back(L"step " + std::to_wstring(steps_.size() + 1) + L", " + step.said);
        }
    steps_.push_back(step);
}

void RecordedSteps::Key(const InputEvent& event) {
    HWND control = event.focus;
    if (!control || control == event.window || !IsChild(event.window, control)) control = nullptr;
    const bool same = open_ && current_.window == event.window && current_.control == control;
    if (event.password && control && !event.characters.empty()) {
        if (same && current_.kind == Kind::Secret) return;  // the variable holds the whole text
        if (!Begin(Kind::Secret, event.window, control)) return;
        current_.secret = L"QV_SECRET_" + std::to_wstring(secrets_.size() + 1);
        return;
    }
    const std::wstring characters = LineBreakInText(event, control) ? L"\r\n" : event.characters;
    if (!characters.empty()) {
        if (!(same && current_.kind == Kind::Send) && !Begin(Kind::Send, event.window, control)) return;
        current_.text += characters;
        return;
    }
    if (ChordText(event.chord).empty()) return;  // no name to replay it by
    // A chord's modifiers are the thread's input state when the program
    // takes the key: posted behind a long text, they were found let go by
    // then (Ctrl+S typed an s). Typed to the window in front, the keys come
    // after whatever was posted to it, with the modifiers held.
    const bool chord = (event.chord.modifiers & (KeyChord::Ctrl | KeyChord::Alt | KeyChord::Win)) != 0;
    if (chord) control = nullptr;
    const bool sameKeys = open_ && current_.kind == Kind::Keys && current_.window == event.window && current_.control == control;
    if (!sameKeys && !Begin(Kind::Keys, event.window, control)) return;
    KeyChords& chords = current_.chords;
    if (!chords.empty() && chords.back().key == event.chord.key && chords.back().modifiers == event.chord.modifiers &&
        chords.back().times < kMostPresses)
        ++chords.back().times;
    else
        chords.push_back(event.chord);
}

void RecordedSteps::Press(const InputEvent& event) {
    if (!event.control) return;
    if (event.frame && event.control == event.window) {
        if (Begin(Kind::Frame, event.window, nullptr)) current_.frameRect = event.windowRect;
        return;
    }
    // Where no control lies, or the control is only the host of what its
    // program draws, the program's own tree may name what was clicked.
    const ElementTarget element = ElementTargetAt(event.window, event.point);
    if (element.target.found) {
        if (!Begin(Kind::Element, event.window, nullptr)) return;
        current_.controlTarget = element.target;
        current_.invokes = element.invokes;
        Close();
        return;
    }
    const bool onWindow = event.control == event.window;
    if (!Begin(onWindow ? Kind::Activate : Kind::Click, event.window, onWindow ? nullptr : event.control)) return;
    current_.late = element.late;
    Close();
}

void RecordedSteps::Take(const InputEvent& event) {
    switch (event.kind) {
    case InputEvent::Kind::ButtonDown: Press(event); break;
    case InputEvent::Kind::ButtonUp: break;
    case InputEvent::Kind::Key: Key(event); break;
    }
}

std::vector<Step> RecordedSteps::Finish() {
    Close();
    return steps_;
}

}  // namespace qvlist

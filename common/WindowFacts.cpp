#include "WindowFacts.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "WindowFrame.h"

namespace {

bool IsFrameHost(const std::string& className) {
    static const char kFrameHost[] = "ApplicationFrameWindow";
    if (className.size() != sizeof kFrameHost - 1) return false;
    for (std::size_t i = 0; i < className.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(className[i])) != std::tolower(static_cast<unsigned char>(kFrameHost[i])))
            return false;
    return true;
}

}  // namespace

WindowFactsReader::WindowFactsReader(Reading reading, ClassNames classNames)
    : reading_(reading), classNames_(classNames) {}

bool WindowFactsReader::Read(HWND window, WindowFacts& facts) {
    facts = WindowFacts();
    facts.handle = window;
    return Complete(facts, kAllFacts);
}

void WindowFactsReader::Forget() {
    namesByAtom_.clear();
    images_.clear();
    hungThreads_.clear();
}

bool WindowFactsReader::ReadClass(WindowFacts& facts) {
    // Every live window has a class, and a class an atom: empty is gone.
    if (classNames_ == ClassNames::PerWindow) {
        facts.className = ReadClassBytes(facts.handle, reading_);
        return !facts.className.empty();
    }
    // A name is two queries, the atom one.
    const auto atom = static_cast<ATOM>(GetClassLongW(facts.handle, GCW_ATOM));
    if (atom == 0) return false;
    auto known = FindId(namesByAtom_, atom);
    if (!FoundId(namesByAtom_, known, atom)) {
        std::string name = ReadClassBytes(facts.handle, reading_);
        if (name.empty()) return false;
        known = namesByAtom_.emplace(known, atom, std::move(name));
    }
    facts.className = known->second;
    return true;
}

DWORD ShownProcessId(HWND window, const std::string& className, DWORD processId) {
    // A store app is drawn in a frame of the frame host's process; the app's
    // own window is the frame's child. Only class names are compared: no
    // message goes to either window.
    if (!IsFrameHost(className)) return processId;
    HWND child = nullptr;
    while ((child = FindWindowExW(window, child, L"Windows.UI.Core.CoreWindow", nullptr)) != nullptr) {
        DWORD appProcess = 0;
        if (GetWindowThreadProcessId(child, &appProcess) && appProcess != 0 && appProcess != processId)
            return appProcess;
    }
    return processId;
}

bool WindowFactsReader::ReadProcess(WindowFacts& facts) {
    DWORD processId = 0;
    const DWORD threadId = GetWindowThreadProcessId(facts.handle, &processId);
    if (threadId == 0 || processId == 0) return false;
    facts.threadId = threadId;
    facts.processId = ShownProcessId(facts.handle, facts.className, processId);
    return true;
}

bool WindowFactsReader::ReadFrame(WindowFacts& facts) const {
    RECT frame;
    if (!ReadWindowFrame(facts.handle, frame)) return false;
    facts.x = frame.left;
    facts.y = frame.top;
    facts.width = frame.right - frame.left;
    facts.height = frame.bottom - frame.top;
    return true;
}

bool WindowFactsReader::Complete(WindowFacts& facts, unsigned wanted, bool confirm) {
    if (wanted & (kFactImage | kFactHung)) wanted |= kFactProcess;
    if (wanted & kFactProcess) wanted |= kFactClass;
    const unsigned missing = wanted & ~facts.read;
    const HWND window = facts.handle;

    // A dead window's style, owner, title, cloaking and hung state read like
    // a live one's (0, none, empty, false): those queries go first, and one
    // that fails for a dead window last, so its success shows the window was
    // alive throughout. Otherwise the window is asked for at the end.
    enum class Known { Nothing, Alive, Unsure } state = facts.unconfirmed ? Known::Unsure : Known::Nothing;
    if (missing & kFactTitle) {
        facts.title = ReadTitleBytes(window, reading_);
        state = Known::Unsure;
    }
    if (missing & kFactStyle) {
        facts.style = GetWindowLongW(window, GWL_STYLE);
        facts.visible = (facts.style & WS_VISIBLE) != 0;
        facts.minimized = (facts.style & WS_MINIMIZE) != 0;
        facts.maximized = (facts.style & WS_MAXIMIZE) != 0;
        facts.enabled = (facts.style & WS_DISABLED) == 0;
        state = Known::Unsure;
    }
    if (missing & kFactExStyle) {
        facts.exStyle = GetWindowLongW(window, GWL_EXSTYLE);
        facts.topmost = (facts.exStyle & WS_EX_TOPMOST) != 0;
        state = Known::Unsure;
    }
    if (missing & kFactOwner) {
        facts.owner = GetWindow(window, GW_OWNER);
        state = Known::Unsure;
    }
    if ((missing & kFactCloaked) && compositor_.Composing()) {
        facts.cloaked = compositor_.Cloaked(window);
        state = Known::Unsure;
    }
    if (missing & kFactClass) {
        if (!ReadClass(facts)) return false;
        state = Known::Alive;
    }
    if (missing & kFactProcess) {
        if (!ReadProcess(facts)) return false;
        state = Known::Alive;
    }
    // Hung is a state of the thread's message queue: its windows share it.
    bool askedHung = false;
    if (missing & kFactHung) {
        const auto known = FindId(hungThreads_, facts.threadId);
        askedHung = !FoundId(hungThreads_, known, facts.threadId);
        facts.hung = askedHung ? IsHungAppWindow(window) != FALSE : known->second;
        if (askedHung) state = Known::Unsure;
    }
    if (missing & kFactImage) {
        auto known = FindId(images_, facts.processId);
        if (!FoundId(images_, known, facts.processId))
            known = images_.emplace(known, facts.processId,
                                    ReadProcessImage(facts.processId, reading_ == Reading::Wide ? CP_UTF8 : CP_ACP));
        facts.exe = known->second.exe;
        facts.path = known->second.path;
    }
    if (missing & kFactFrame) {
        if (!ReadFrame(facts)) return false;
        state = Known::Alive;
    }
    facts.read |= missing;
    facts.unconfirmed = state == Known::Unsure && !confirm;
    if (state == Known::Unsure && confirm && !IsWindow(window)) return false;
    // Remembered only from a window known alive: a dead one's answer is no answer.
    if (askedHung && !facts.unconfirmed)
        hungThreads_.emplace(FindId(hungThreads_, facts.threadId), facts.threadId, facts.hung);
    return true;
}

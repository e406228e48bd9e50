// What a script or a user asks about one top-level window: its process and
// program, names, states, owner and place on the screen. Read without a
// message to the window, so a hung program never hangs the reader; a window
// that dies meanwhile reads as gone, never with another window's facts.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "Compositor.h"
#include "ProcessImage.h"
#include "SortedById.h"
#include "WindowReading.h"

// The facts a reading covers, one bit each, so a caller reads the cheap ones
// first and filters before the dear ones.
enum WindowFact : unsigned {
    kFactClass = 1u << 0,    // className
    kFactTitle = 1u << 1,    // title
    kFactProcess = 1u << 2,  // processId, threadId; reads the class too
    kFactImage = 1u << 3,    // exe, path; reads the process too
    kFactStyle = 1u << 4,    // style, visible, minimized, maximized, enabled
    kFactExStyle = 1u << 5,  // exStyle, topmost
    kFactOwner = 1u << 6,    // owner
    kFactHung = 1u << 7,     // hung; reads the process too
    kFactCloaked = 1u << 8,  // cloaked
    kFactFrame = 1u << 9,    // x, y, width, height
    kAllFacts = (1u << 10) - 1,
};

struct WindowFacts {
    HWND handle = nullptr;
    unsigned read = 0;  // the WindowFact bits read so far
    // Some were read with nothing since that fails for a dead window: they
    // may be a dead window's empty answers until a reading confirms it.
    bool unconfirmed = false;

    // As the report reads them (cut at 79 characters), in the reader's
    // encoding: the ANSI code page, or UTF-8 when read wide.
    std::string className, title;
    // A frame host's (class ApplicationFrameWindow) are those of the app it
    // shows: the process of its child of class Windows.UI.Core.CoreWindow.
    DWORD processId = 0;
    DWORD threadId = 0;  // the window's own thread
    std::string exe, path;  // the image's, in the reader's encoding; empty where the process cannot be opened
    LONG style = 0, exStyle = 0;
    bool visible = false, minimized = false, maximized = false, enabled = false;
    bool topmost = false;
    bool hung = false;     // IsHungAppWindow: no message taken for about 5 s
    bool cloaked = false;  // false where there is no compositor
    HWND owner = nullptr;
    // The visible frame on the screen in physical pixels (WindowFrame.h):
    // the compositor's extended frame bounds where it gives them, the window
    // rectangle otherwise.
    int x = 0, y = 0, width = 0, height = 0;
};

// The process whose program a window shows: its own (processId), or for a
// store app's frame (class ApplicationFrameWindow) the app's, as
// WindowFacts::processId. No message goes to the window.
DWORD ShownProcessId(HWND window, const std::string& className, DWORD processId);

// How a reader comes to a window's class name.
enum class ClassNames {
    PerWindow,  // each window's own, asked of it
    // Asked once per class atom, for windows that all existed before the
    // reader was made: while such a window lives, so does its class, and the
    // atom names that class alone, so a name read since fits the window.
    // A window made later may hold an atom a class gone meanwhile had.
    PerAtom,
};

// Reads facts of windows, remembering per run what windows share: each
// process is opened once, each thread asked once whether it is hung.
class WindowFactsReader {
public:
    explicit WindowFactsReader(Reading reading, ClassNames classNames = ClassNames::PerWindow);

    // Every fact of the window. False when the window is gone (or goes while
    // it is read): facts then hold nothing to show.
    bool Read(HWND window, WindowFacts& facts);
    // Adds the facts in `wanted` that facts.read lacks, for facts.handle.
    // False when the window is gone. Without `confirm` the window may be
    // left unconfirmed, for a caller that reads more of it later: a last
    // reading with `confirm` then settles it in the same queries.
    bool Complete(WindowFacts& facts, unsigned wanted, bool confirm = true);
    // Forgets processes and threads: a watch's next look may find their ids
    // taken by others.
    void Forget();

private:
    bool ReadClass(WindowFacts& facts);
    bool ReadProcess(WindowFacts& facts);
    bool ReadFrame(WindowFacts& facts) const;

    Reading reading_;
    ClassNames classNames_;
    Compositor compositor_;
    ById<std::string> namesByAtom_;
    ById<ProcessImage> images_;
    ById<bool> hungThreads_;
};

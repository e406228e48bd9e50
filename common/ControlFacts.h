// What a script asks about one control of a top-level window: its names,
// number, text, states and place. Everything but the text is read without a
// message to the control; the text is asked of it with a time limit
// (ControlText), so a hung program never hangs the reader.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "ControlText.h"
#include "SortedById.h"
#include "WindowReading.h"

// The facts a reading covers, one bit each, so a caller filters on the cheap
// ones before it asks for the text.
enum ControlFact : unsigned {
    kControlId = 1u << 0,      // id
    kControlParent = 1u << 1,  // parent
    kControlStyle = 1u << 2,   // visible, enabled
    kControlFocus = 1u << 3,   // focused
    kControlPlace = 1u << 4,   // x, y, width, height, clientX, clientY
    kControlText = 1u << 5,    // text, hung, unasked
    kAllControlFacts = (1u << 6) - 1,
};

struct ControlFacts {
    HWND window = nullptr;  // the top-level window it belongs to
    HWND handle = nullptr;
    unsigned read = 0;  // the ControlFact bits read so far
    // In the reader's encoding (ANSI, or UTF-8 when read wide); the class
    // name cut at 79 characters, as the report's.
    std::string className, classNN;
    HWND parent = nullptr;
    int id = 0;  // the control ID, signed 32 bits as the dialog functions read it, in either build
    std::string text;  // up to kControlTextMax characters
    // Its text could not be read (text empty): hung, its thread was asked and
    // did not answer, for it or for another of its controls; unasked, the
    // run's time was up before it came to it.
    bool hung = false, unasked = false;
    bool visible = false, enabled = false, focused = false;
    // On the screen in physical pixels, and its corner from the top-level
    // window's client area.
    int x = 0, y = 0, width = 0, height = 0;
    int clientX = 0, clientY = 0;
};

// Reads controls, remembering what they share: class names per atom and the
// top-level window's client area and focus, for one window's controls, and
// through the text reader the threads that did not answer, for the run.
class ControlFactsReader {
public:
    ControlFactsReader(Reading reading, ControlTextReader& texts);

    // Every control of the top-level window, in the platform's order, each
    // with its class name and ClassNN (counted among all the window's
    // descendants); a control gone before its class is read is left out.
    std::vector<ControlFacts> List(HWND window);
    // Adds the facts in `wanted` that facts.read lacks. False when the
    // control is gone.
    bool Complete(ControlFacts& facts, unsigned wanted);

private:
    struct WindowArea {
        HWND window = nullptr;
        POINT clientOrigin = {};
        HWND focus = nullptr;
        bool focusRead = false, originRead = false;
    };
    WindowArea& AreaOf(HWND window);

    Reading reading_;
    ControlTextReader& texts_;
    ById<std::string> namesByAtom_;
    WindowArea area_;
};

// Which controls a script asks for inside the windows it picked: /control
// (the ClassNN), /controlid, /controltext, /controlexact, and with a window pointed at, the
// control at that point. Every condition given must hold.
#pragma once

#include <windows.h>

#include <string>

#include "ControlFacts.h"

namespace qvlist {

struct ControlSelection {
    std::wstring classNN;  // the whole ClassNN, letter case ignored
    bool byId = false;
    int id = 0;  // as ControlFacts reads it
    std::wstring text;  // contained in the text, letter case ignored as /title's
    // The whole text, letter case ignored, with or without its mnemonics'
    // & ("&&" an & of the text): a button's "&No" is No.
    std::wstring wholeText;
    bool atPoint = false;  // only the deepest control at point (screen, physical pixels)
    POINT point = {};

    bool Given() const { return !classNN.empty() || byId || !text.empty() || atPoint; }
};

// Whether the selection picks the control, the text asked of the control
// only when the cheaper conditions hold. False too when the control turns
// out gone. Text compared as the output shows it, in the reader's encoding.
bool PicksControl(const ControlSelection& selection, Reading reading, ControlFactsReader& reader,
                  ControlFacts& facts);

}  // namespace qvlist

// What the desktop's compositor (DWM) says of a window: whether it hides it
// (cloaked: a window of another virtual desktop, a suspended store app) and
// where its visible frame lies. dwmapi.dll is loaded from the system folder
// on first use, not imported: Windows does not always take it from there.
#pragma once

#include <windows.h>

class Compositor {
public:
    // Loads dwmapi.dll once per process and asks whether composition is on.
    Compositor();

    // Composition is on: the other answers come from the compositor.
    bool Composing() const { return getAttribute_ != nullptr; }
    // False where the compositor does not say so, or there is none.
    bool Cloaked(HWND window) const;
    // The frame as the compositor draws it, in physical pixels, without the
    // invisible resize borders; false where it gives none.
    bool FrameBounds(HWND window, RECT& frame) const;

private:
    using GetAttribute = HRESULT(WINAPI*)(HWND, DWORD, void*, DWORD);
    GetAttribute getAttribute_ = nullptr;
};

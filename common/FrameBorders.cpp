#include "WindowFrame.h"

bool ReadFrameBorders(HWND window, RECT& borders) {
    RECT rect, frame;
    if (!PhysicalWindowRect(window, rect)) return false;
    if (!ReadCompositorFrame(window, frame)) frame = rect;
    borders = {frame.left - rect.left, frame.top - rect.top, rect.right - frame.right, rect.bottom - frame.bottom};
    return true;
}

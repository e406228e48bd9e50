#include "WindowFrame.h"

#include "Compositor.h"
#include "PhysicalPixels.h"

namespace {

bool CompositorFrame(HWND window, RECT& frame) {
    static const Compositor compositor;
    return compositor.FrameBounds(window, frame);
}

bool PhysicalWindowRect(HWND window, RECT& rect) {
    PhysicalPixels physical;
    return GetWindowRect(window, &rect) != FALSE;
}

}  // namespace

bool (*ReadCompositorFrame)(HWND window, RECT& frame) = CompositorFrame;

bool ReadWindowFrame(HWND window, RECT& frame) {
    return ReadCompositorFrame(window, frame) || PhysicalWindowRect(window, frame);
}

bool ReadFrameBorders(HWND window, RECT& borders) {
    RECT rect, frame;
    if (!PhysicalWindowRect(window, rect)) return false;
    if (!ReadCompositorFrame(window, frame)) frame = rect;
    borders = {frame.left - rect.left, frame.top - rect.top, rect.right - frame.right, rect.bottom - frame.bottom};
    return true;
}

/*
 * Reads where a window's frame lies: the compositor's bounds first, and only when they fail, the
 * window rectangle read while a PhysicalPixels object is alive.
 */
#include "WindowFrame.h"

#include "Compositor.h"
#include "PhysicalPixels.h"

namespace {

bool CompositorFrame(HWND window, RECT& frame) {
    // Made once, on the first call, and kept for every later one.
    static const Compositor compositor;
    return compositor.FrameBounds(window, frame);
}

}  // namespace

bool PhysicalWindowRect(HWND window, RECT& rect) {
    PhysicalPixels physical;
    return GetWindowRect(window, &rect) != FALSE;
}

bool (*ReadCompositorFrame)(HWND window, RECT& frame) = CompositorFrame;

bool ReadWindowFrame(HWND window, RECT& frame) {
    return ReadCompositorFrame(window, frame) || PhysicalWindowRect(window, frame);
}

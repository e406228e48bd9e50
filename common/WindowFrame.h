// Where a window's visible frame lies: the compositor draws it inside the
// window rectangle, which on Windows 10 and 11 holds invisible resize
// borders besides. What qvlist's /json reports and /move places, in
// physical pixels.
#pragma once

#include <windows.h>

// The compositor's extended frame bounds; false where it gives none. A test
// puts one in its place that gives the frame borders, as Wine's gives none.
extern bool (*ReadCompositorFrame)(HWND window, RECT& frame);

// The frame: the compositor's bounds where it gives them, the window
// rectangle otherwise. False when the window is gone.
bool ReadWindowFrame(HWND window, RECT& frame);

// The window rectangle in physical pixels, as the frame is; false when the
// window is gone.
bool PhysicalWindowRect(HWND window, RECT& rect);

// How far each edge of the window rectangle lies outside the frame (left,
// top, right, bottom; all 0 where the frame is the rectangle), read now: a
// window's borders change with its style and its screen's DPI. False when
// the window is gone. In a file of its own: only what moves windows needs it.
bool ReadFrameBorders(HWND window, RECT& borders);

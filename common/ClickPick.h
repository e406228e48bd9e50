// The next left click anywhere on the screen, taken before any window gets
// it, with the window under the pointer outlined meanwhile: how a user
// points at a window.
#pragma once

#include <windows.h>

enum class PickEnd { Picked, Cancelled, TimedOut, Stopped };

struct Pick {
    PickEnd end = PickEnd::Cancelled;
    POINT point = {};  // Picked: where the button went down
};

// Low-level mouse and keyboard hooks of the calling thread, which takes its
// messages here (dispatching them) until the pick ends; one pick at a time
// in a process (another asked meanwhile is cancelled at once). Esc or a
// right click cancels, and neither reaches a window either. timeoutMs 0: no
// limit; stop: an event that ends it, or null; capture: a window of this
// thread that holds the pointer meanwhile, a cross over it (over every
// window under Wine; Windows routes the pointer over another program's
// window to a capture only while a button is down), or null. The hooks, the
// capture and the outline are gone when it returns; throws if it cannot
// hook. Points are in physical pixels. Should the platform remove the hooks
// meanwhile, a press seen by polling ends it all the same (the click or the
// key then reaches a window too).
Pick PickByClick(DWORD timeoutMs, HANDLE stop, HWND capture = nullptr);

// The running pick's hooks removed, as the platform removes a hook that
// answered too slowly; on the picking thread. For tests: the platform
// gives no way to make it do so.
void RemovePickHooks();

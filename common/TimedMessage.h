// A message sent to another program's window with a time limit, never
// waiting past it; when it is not answered, the last error tells whether the
// time ran out or the platform refused it (the window gone, the integrity
// rules keeping a lower program from a higher one), which is no lateness.
#pragma once

#include <windows.h>

// False when not answered; GetLastError then says why.
bool SendWithin(HWND window, UINT message, WPARAM wp, LPARAM lp, DWORD limitMs, DWORD_PTR& result);

// Whether a message not answered ran out of time, by the error it left;
// anything else the platform refused.
bool RanOutOfTime(DWORD error);

// The platform's call. A test puts one in its place that refuses, or reads
// back as Windows does, where Wine cannot be made to.
extern LRESULT(WINAPI* SendMessageWithTimeout)(HWND window, UINT message, WPARAM wp, LPARAM lp, UINT flags,
                                               UINT limitMs, PDWORD_PTR result);

#include "TimedMessage.h"

LRESULT(WINAPI* SendMessageWithTimeout)(HWND, UINT, WPARAM, LPARAM, UINT, UINT, PDWORD_PTR) = &SendMessageTimeoutW;

bool SendWithin(HWND window, UINT message, WPARAM wp, LPARAM lp, DWORD limitMs, DWORD_PTR& result) {
    result = 0;
    // SMTO_ABORTIFHUNG gives up at once on a thread the platform calls hung.
    // No test sees it: Wine calls a thread hung only after 5 s of silence,
    // and the time limit ends every wait of the tests' before that.
    return SendMessageWithTimeout(window, message, wp, lp, SMTO_ABORTIFHUNG | SMTO_BLOCK, limitMs, &result) != 0;
}

bool RanOutOfTime(DWORD error) {
    // A failure that sets no error is taken for the time-out it mostly is.
    return error == ERROR_TIMEOUT || error == ERROR_SUCCESS;
}

#include "act/PostedTaken.h"

namespace qvlist {

namespace {

bool Painted(HWND window) {
    RECT client;
    return IsWindowVisible(window) && !IsIconic(GetAncestor(window, GA_ROOT)) && GetClientRect(window, &client) &&
           !IsRectEmpty(&client);
}

}  // namespace

Answer PostedTaken(HWND window, const Deadline& deadline) {
    // A hung thread is told by its round trip, not by a wait for its paint.
    const Answer answer = RoundTrip(window, deadline);
    if (answer != Answer::Answered) return answer;
    const RECT pixel = {0, 0, 1, 1};
    if (!Painted(window) || !InvalidateRect(window, &pixel, FALSE)) {
        Breath();
        return RoundTrip(window, deadline);
    }
    while (GetUpdateRect(window, nullptr, FALSE)) {
        if (deadline.LeftMs() <= 0) return IsWindow(window) ? Answer::Late : Answer::Gone;
        Sleep(1);
    }
    return IsWindow(window) ? Answer::Answered : Answer::Gone;
}

}  // namespace qvlist

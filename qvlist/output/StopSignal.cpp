#include "output/StopSignal.h"

#include "Win32Error.h"

namespace qvlist {

namespace {

HANDLE stopRequested = nullptr;
HANDLE stopped = nullptr;

BOOL WINAPI OnConsoleControl(DWORD type) {
    SetEvent(stopRequested);
    // The process ends when this returns from a close: wait for the watch.
    if (type == CTRL_CLOSE_EVENT || type == CTRL_LOGOFF_EVENT || type == CTRL_SHUTDOWN_EVENT)
        WaitForSingleObject(stopped, 4000);
    return TRUE;
}

}  // namespace

// Made once and kept to the end of the process: a handler may still wait on
// them while the process exits.
StopSignal::StopSignal() {
    if (!stopRequested) stopRequested = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!stopped) stopped = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!stopRequested || !stopped || !ResetEvent(stopRequested) || !ResetEvent(stopped) ||
        !SetConsoleCtrlHandler(OnConsoleControl, TRUE))
        vcl::ThrowLastError("setting up the Ctrl+C handler");
}

StopSignal::~StopSignal() {
    SetEvent(stopped);
    SetConsoleCtrlHandler(OnConsoleControl, FALSE);
}

HANDLE StopSignal::Event() const { return stopRequested; }

}  // namespace qvlist

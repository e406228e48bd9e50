// How long a watch runs and how often it looks at the desktop.
#pragma once

namespace qvlist {

// How often the watch, and a wait, look at the desktop.
constexpr unsigned kDefaultIntervalMs = 100;
constexpr unsigned kMinIntervalMs = 10;

struct WatchTiming {
    double forSeconds = 0;                     // /for: 0 watches until stopped
    unsigned intervalMs = kDefaultIntervalMs;  // /interval: at least kMinIntervalMs
};

}  // namespace qvlist

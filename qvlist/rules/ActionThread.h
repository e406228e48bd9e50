// An action settled on a thread of its own, so that the watch goes on while
// a program that does not answer uses up its action's time.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "act/ActOnWindow.h"

namespace qvlist {

class ActionThread {
public:
    using Work = std::function<std::vector<ActionOutcome>()>;

    // No thread to be had: the work is done here and now.
    explicit ActionThread(Work work);
    // Waits for the work, which ends by its own deadline.
    ~ActionThread();
    ActionThread(const ActionThread&) = delete;
    ActionThread& operator=(const ActionThread&) = delete;

    bool Settled() const;
    // Waits until settled. Outcomes in the order of the work's windows; what
    // stopped the work where it threw (then no outcomes).
    const std::vector<ActionOutcome>& Outcomes();
    const std::string& Failure();

private:
    struct Shared {
        Work work;
        std::vector<ActionOutcome> outcomes;
        std::string failure;
        void Run();
    };
    static DWORD WINAPI Start(void* shared);
    void Wait();

    std::unique_ptr<Shared> shared_;
    HANDLE thread_ = nullptr;
};

}  // namespace qvlist

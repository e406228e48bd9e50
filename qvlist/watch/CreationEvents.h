// Window-creation events of other processes, from the platform's event hook
// (out of context): a window that lives less than one interval is still
// seen. Delivered while the thread pumps its messages. Where the platform
// has no such hook, nothing arrives and the comparison does the work.
#pragma once

#include <windows.h>

#include <vector>

namespace qvlist {

class CreationEvents {
public:
    CreationEvents();
    ~CreationEvents();
    CreationEvents(const CreationEvents&) = delete;
    CreationEvents& operator=(const CreationEvents&) = delete;

    // Something arrived since the last Take.
    bool Pending() const;
    // The windows created since the last call, oldest first.
    std::vector<HWND> Take();

private:
    HWINEVENTHOOK hook_ = nullptr;
};

}  // namespace qvlist

// One look for an element rule's element inside one window, on a thread of
// its own (the walk on another, given up at the look's deadline), so that a
// program that stops answering holds no other rule or window up, nor the
// watch's end; with an action, done on the element found while the walk
// holds it.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "act/ElementRequest.h"
#include "ElementWalk.h"

namespace qvlist {

// What a look found, once settled.
struct ElementSight {
    std::size_t matched = 0;  // elements that match and could take the action
    bool hung = false;        // its program did not answer in time
    bool whole = false;       // the tree was read whole
    bool acted = false;       // the action was tried on what matched
    std::vector<std::string> reasons;  // for each element acted on: why not, "" done
};

class ElementLook {
public:
    // acts: the action is done on what matches (one, or each with all),
    // each within actionMs; the walk itself has lookMs.
    ElementLook(HWND window, const ElementRequest& request, bool all, bool acts, double actionMs, double lookMs);
    ElementLook(const ElementLook&) = delete;
    ElementLook& operator=(const ElementLook&) = delete;

    // Left unsettled, its thread ends by its own deadline, or with the process.
    ~ElementLook();

    bool Settled() const;
    // Once settled; before, nothing found.
    ElementSight Sight() const;

private:
    struct Shared;
    static DWORD WINAPI Run(void* shared);
    std::shared_ptr<Shared> shared_;
};

}  // namespace qvlist

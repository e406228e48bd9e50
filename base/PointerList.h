// TList: a growable list of pointer-sized items.
#pragma once

#include <cstddef>
#include <vector>

namespace vcl {

class TList {
public:
    // Throws std::bad_alloc when the list cannot grow.
    void Add(void* item) { items_.push_back(item); }
    void* Items(std::size_t index) const { return items_.at(index); }
    std::size_t Count() const { return items_.size(); }
    void Clear() { items_.clear(); }

private:
    std::vector<void*> items_;
};

}  // namespace vcl

// Seam for memory running out: while an AllocationFailure lives, operator new
// throws std::bad_alloc once `skip` allocations have succeeded.
#pragma once

namespace test {

class AllocationFailure {
public:
    explicit AllocationFailure(int skip);
    ~AllocationFailure();
    AllocationFailure(const AllocationFailure&) = delete;
    AllocationFailure& operator=(const AllocationFailure&) = delete;
    bool Fired() const;
};

}  // namespace test

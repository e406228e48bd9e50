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

// Counts the allocations made while it lives.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    int Count() const;
};

// Bytes held by operator new right now: what a leak would grow.
long long LiveHeapBytes();

}  // namespace test

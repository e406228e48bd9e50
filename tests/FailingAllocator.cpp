#include "FailingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

std::atomic<bool> armed{false};
std::atomic<int> remaining{0};
std::atomic<bool> fired{false};
std::atomic<bool> counting{false};
std::atomic<int> counted{0};
std::atomic<long long> liveBytes{0};

void* Allocate(std::size_t size) {
    if (counting.load()) ++counted;
    if (armed.load() && remaining.fetch_sub(1) <= 0) {
        armed = false;
        fired = true;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size ? size : 1)) {
        liveBytes += static_cast<long long>(_msize(p));
        return p;
    }
    throw std::bad_alloc();
}

void Release(void* p) noexcept {
    if (!p) return;
    liveBytes -= static_cast<long long>(_msize(p));
    std::free(p);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

namespace test {

AllocationFailure::AllocationFailure(int skip) {
    fired = false;
    remaining = skip;
    armed = true;
}

AllocationFailure::~AllocationFailure() { armed = false; }

bool AllocationFailure::Fired() const { return fired; }

}  // namespace test

namespace test {

AllocationCounter::AllocationCounter() {
    counted = 0;
    counting = true;
}

AllocationCounter::~AllocationCounter() { counting = false; }

int AllocationCounter::Count() const { return counted; }

}  // namespace test

long long test::LiveHeapBytes() { return liveBytes; }

#include "FailingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> armed{false};
std::atomic<int> remaining{0};
std::atomic<bool> fired{false};

void* Allocate(std::size_t size) {
    if (armed.load() && remaining.fetch_sub(1) <= 0) {
        armed = false;
        fired = true;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace test {

AllocationFailure::AllocationFailure(int skip) {
    fired = false;
    remaining = skip;
    armed = true;
}

AllocationFailure::~AllocationFailure() { armed = false; }

bool AllocationFailure::Fired() const { return fired; }

}  // namespace test

#include "engine/memory.h"

#include <cstdlib>

namespace vk::memory {
namespace {
thread_local long countdown = 0;  // 0: no failure planned
thread_local long count = 0;

// True when this allocation is the one a test asked to fail.
bool planned_failure() {
    ++count;
    if (countdown == 0) return false;
    return --countdown == 0;
}
}  // namespace

void *allocate(std::size_t size) { return planned_failure() ? nullptr : std::malloc(size); }

void *zero_allocate(std::size_t n, std::size_t size) {
    return planned_failure() ? nullptr : std::calloc(n, size);
}

void *resize(void *block, std::size_t size) {
    return planned_failure() ? nullptr : std::realloc(block, size);
}

void release(void *block) { std::free(block); }

void fail_after(long k) { countdown = k; }
long allocations() { return count; }

}  // namespace vk::memory

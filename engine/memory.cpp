/*
 * Wraps the C heap calls with per-thread counters. An allocating call first asks
 * planned_failure(), then adds the usable size of its block to `live`, which `peak` follows
 * upwards; release() subtracts that size before freeing.
 */
#include "engine/memory.h"

#include <malloc.h>

#include <cstdlib>

namespace vk::memory {
namespace {
thread_local long countdown = 0;  // 0: no failure planned
thread_local long count = 0;
thread_local std::size_t live = 0, peak = 0;

// True when this allocation is the one a test asked to fail.
bool planned_failure() {
    ++count;
    if (countdown == 0) return false;
    // With countdown 2, the first call leaves 1 and passes, the second reaches 0 and fails, and
    // later ones pass.
    return --countdown == 0;
}

// Counts a block that was just allocated.
void *counted(void *block) {
    if (block != nullptr) {
        live += malloc_usable_size(block);
        if (live > peak) peak = live;
    }
    return block;
}

void uncount(void *block) {
    const std::size_t n = block != nullptr ? malloc_usable_size(block) : 0;
    // Stops at zero because a block from another thread may be released here, and the unsigned
    // total would wrap.
    live = n < live ? live - n : 0;
}
}  // namespace

void *allocate(std::size_t size) { return planned_failure() ? nullptr : counted(std::malloc(size)); }

void *zero_allocate(std::size_t n, std::size_t size) {
    return planned_failure() ? nullptr : counted(std::calloc(n, size));
}

void *resize(void *block, std::size_t size) {
    // On failure the old block stays allocated and counted.
    if (planned_failure()) return nullptr;
    const std::size_t before = block != nullptr ? malloc_usable_size(block) : 0;
    void *grown = std::realloc(block, size);
    if (grown == nullptr) return nullptr;
    live = before < live ? live - before : 0;
    return counted(grown);
}

void release(void *block) {
    uncount(block);
    std::free(block);
}

void fail_after(long k) { countdown = k; }
long allocations() { return count; }
std::size_t peak_bytes() { return peak; }
void reset_peak() { peak = live; }

}  // namespace vk::memory

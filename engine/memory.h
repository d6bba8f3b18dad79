// The engine's one way to the heap.  Every allocation of the library goes
// through these four functions, so that tests can make the k-th one fail and
// check that each failure path reports failure and leaks nothing.
#ifndef VUVEREV_ENGINE_MEMORY_H
#define VUVEREV_ENGINE_MEMORY_H

#include <cstddef>

namespace vk::memory {

void *allocate(std::size_t size);
void *zero_allocate(std::size_t count, std::size_t size);
void *resize(void *block, std::size_t size);
void release(void *block);

// Test seam, per thread: after fail_after(k), the k-th allocation from now on
// (1-based) fails, and so does none after it; fail_after(0) turns it off.
// allocations() counts the allocations made on this thread.
void fail_after(long k);
long allocations();

// The most bytes this thread had allocated and not released at one time
// since the last reset_peak(), as the allocator counts them (blocks freed by
// another thread are not subtracted).
std::size_t peak_bytes();
void reset_peak();

}  // namespace vk::memory

#endif

/*
 * Counts calls of operator new per thread and sums the bytes in use across all threads. The
 * throwing forms go through the nothrow ones, so a call is counted once, and the other delete
 * forms end in the plain one, which takes the bytes off again. The sum is shared because a block
 * may be freed on another thread than the one that allocated it.
 */
#include "support/Allocations.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

thread_local size_t allocationCount = 0;
std::atomic<size_t> allocatedBytes = 0;

} // namespace

size_t Platform::AllocationCount() {
    return allocationCount;
}

size_t Platform::AllocatedBytes() {
    return allocatedBytes;
}

void* operator new(size_t size, const std::nothrow_t&) noexcept {
    void* memory = std::malloc(size == 0 ? 1 : size);
    ++allocationCount;
    // Adds the block's usable size, not the size asked for, since delete can find the same figure
    // from the pointer alone. For null it is 0.
    allocatedBytes.fetch_add(malloc_usable_size(memory), std::memory_order_relaxed);
    return memory;
}

void* operator new(size_t size) {
    if (void* memory = operator new(size, std::nothrow))
        return memory;
    throw std::bad_alloc();
}

// Types aligned beyond what malloc gives come this way, and count alike.
void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    const auto align = static_cast<size_t>(alignment);
    // aligned_alloc wants a multiple of the alignment, so the size is rounded up: 100 bytes at 64
    // become 163 / 64 * 64 = 128, and 0 bytes become 64.
    void* memory = std::aligned_alloc(align, (std::max<size_t>(size, 1) + align - 1) / align * align);
    ++allocationCount;
    allocatedBytes.fetch_add(malloc_usable_size(memory), std::memory_order_relaxed);
    return memory;
}

void* operator new(size_t size, std::align_val_t alignment) {
    if (void* memory = operator new(size, alignment, std::nothrow))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    // Must come before free(), after which the block can no longer be asked for its size.
    allocatedBytes.fetch_sub(malloc_usable_size(memory), std::memory_order_relaxed);
    std::free(memory);
}

void operator delete(void* memory, size_t) noexcept {
    operator delete(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept {
    operator delete(memory);
}

void operator delete(void* memory, std::align_val_t) noexcept {
    operator delete(memory);
}

void operator delete(void* memory, size_t, std::align_val_t) noexcept {
    operator delete(memory);
}

void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    operator delete(memory);
}

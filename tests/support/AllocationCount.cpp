// Replaces the global operator new, to count its calls.
#include <cstdlib>
#include <new>

namespace Platform {
namespace {

// Each thread counts its own calls, so work on other threads does not show in the figure.
thread_local size_t allocationCount = 0;

} // namespace

size_t AllocationCount() {
    return allocationCount;
}

} // namespace Platform

void* operator new(size_t size, const std::nothrow_t&) noexcept {
    ++Platform::allocationCount;
    // malloc(0) may return null, which the throwing form would take for exhausted memory, so an
    // empty request asks for one byte.
    return std::malloc(size == 0 ? 1 : size);
}

void* operator new(size_t size) {
    if (void* memory = operator new(size, std::nothrow))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}

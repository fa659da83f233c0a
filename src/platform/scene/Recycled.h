// Memory that is given back for reuse rather than to the system, for what the game makes and drops again and again
// while it runs: started steps and their frames, the lists of handlers that a dispatch keeps. Making one again then
// allocates nothing once one of its size has been made before. It is kept in blocks of a few sizes, as many of each as
// were once in use at the same time; larger requests pass straight to operator new.
#pragma once

#include <cstddef>
#include <new>

// Under the address sanitizer every block goes back to the system, so that a use after it is given back is caught.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VKZ_RECYCLE_NOTHING
#endif
#endif

namespace Platform {

namespace Recycled {

/// Whether given-back memory is kept for reuse; if not, making one again allocates.
#ifdef VKZ_RECYCLE_NOTHING
inline constexpr bool KeepsBlocks = false;
#else
inline constexpr bool KeepsBlocks = true;
#endif

/// Memory aligned as operator new aligns it. Any thread may take and give.
void* Take(size_t size);
/// Of the size that it was taken with.
void Give(void* memory, size_t size) noexcept;
/// Readies that many more blocks of the size, for what is taken at a moment that must not allocate. Whoever stocks
/// them unstocks them at its end.
void Stock(size_t size, size_t count);
/// Lets go of as many of the ready blocks, up to that many.
void Unstock(size_t size, size_t count) noexcept;

} // namespace Recycled

/// An allocator of recycled memory, for containers and allocate_shared.
template<class T>
struct RecycledAllocator {
    using value_type = T;

    RecycledAllocator() = default;
    template<class U>
    RecycledAllocator(const RecycledAllocator<U>&) noexcept {}

    T* allocate(size_t count) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        return static_cast<T*>(Recycled::Take(count * sizeof(T)));
    }
    void deallocate(T* memory, size_t count) noexcept { Recycled::Give(memory, count * sizeof(T)); }

    template<class U>
    bool operator==(const RecycledAllocator<U>&) const noexcept {
        return true;
    }
};

} // namespace Platform

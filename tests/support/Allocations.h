// What operator new has been asked for. Linking Allocations.cpp replaces the global operator with one that counts.
#pragma once

#include <cstddef>

namespace Platform {

/// How often this thread has called it.
size_t AllocationCount();
/// How much of what all threads have allocated is still in use.
size_t AllocatedBytes();

} // namespace Platform

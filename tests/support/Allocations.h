// What operator new has been asked for, aligned or not. Linking Allocations.cpp replaces the global operators with
// ones that count. Memory that C libraries take with malloc itself is not counted.
#pragma once

#include <cstddef>

namespace Platform {

/// How often this thread has called it.
size_t AllocationCount();
/// How much of what all threads have allocated is still in use.
size_t AllocatedBytes();

} // namespace Platform

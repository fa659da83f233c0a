#include "platform/device/Memory.h"

#include "platform/device/Log.h"

#include <malloc.h>
#include <unistd.h>

#include <cstdio>

namespace Platform::Memory {

namespace {

constexpr double MiB = 1024.0 * 1024.0;

/// As the system counts it, in MiB.
double Resident() {
    long pages = 0;
    if (FILE* file = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(file, "%*ld %ld", &pages) != 1)
            pages = 0;
        std::fclose(file);
    }
    return static_cast<double>(pages) * static_cast<double>(sysconf(_SC_PAGESIZE)) / MiB;
}

} // namespace

void ReturnFreed() {
    const double before = Resident();
    malloc_trim(0);
    // What the allocator says of itself tells memory in use, by the game or by the libraries beside it, from memory
    // that is only kept.
    const struct mallinfo2 heap = mallinfo2();
    const double after = Resident();
    Log::Info("Memory given back: {:.1f} MiB; {:.1f} MiB resident, {:.1f} in use, {:.1f} kept free", before - after,
              after, static_cast<double>(heap.uordblks + heap.hblkhd) / MiB, static_cast<double>(heap.fordblks) / MiB);
}

} // namespace Platform::Memory

// Work spread over the machine's cores. The game itself runs on one thread; this serves tools that prepare data.
#pragma once

#include <cstddef>
#include <functional>

namespace Platform {

/// Calls `task(i)` for every i below `count`, on as many threads as there are cores, and returns when all are done.
/// Each task must write only what is its own. The first exception that a task throws is thrown again here, after the
/// others have ended; tasks not yet begun by then are skipped.
void ParallelFor(size_t count, const std::function<void(size_t)>& task);

} // namespace Platform

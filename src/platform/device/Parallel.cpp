/*
 * The caller and its helpers draw indices from one atomic counter, so each index goes to one
 * thread and a slow task holds up no fixed share of the rest.
 */
#include "platform/device/Parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace Platform {

void ParallelFor(size_t count, const std::function<void(size_t)>& task) {
    std::atomic<size_t> next = 0;
    std::atomic<bool> failed = false;
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto work = [&] {
        for (size_t i = next++; i < count && !failed; i = next++) {
            try {
                task(i);
            } catch (...) {
                const std::scoped_lock lock(failureLock);
                if (!failure)
                    failure = std::current_exception();
                failed = true;
            }
        }
    };
    {
        // Leaving this scope joins the helpers, so failure can then be read without the lock.
        std::vector<std::jthread> helpers;
        // A count of 3 on 8 cores gives two helpers beside the caller. The core count may be
        // reported as 0, hence the minimum of 1.
        const size_t threads = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), count);
        for (size_t i = 1; i < threads; ++i)
            helpers.emplace_back(work);
        work();
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace Platform

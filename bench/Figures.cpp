/*
 * Reads the process's CPU clocks, peak memory and age from the system. The CPU readings are
 * running totals, so a stretch of work is measured by subtracting one reading from a later one.
 */
#include "Figures.h"

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <ctime>

namespace Orvo::VKZ {
namespace {

// Steady, so changes to the system's date don't shift the age.
const std::chrono::steady_clock::time_point programStart = std::chrono::steady_clock::now();

} // namespace

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double PeakResidentMib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

double SecondsSinceProgramStart() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - programStart).count();
}

double Rounded(double value) {
    // 3.14159 becomes 314.159, then 314, then 3.14.
    return std::round(value * 100.0) / 100.0;
}

} // namespace Orvo::VKZ

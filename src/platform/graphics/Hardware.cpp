#include "platform/graphics/Hardware.h"

#include "platform/graphics/Graphics.h"

#include <fstream>
#include <sys/utsname.h>
#include <thread>
#include <unistd.h>

namespace Platform {
namespace {

/// An integrated GPU may use one part in this many of the system's memory.
constexpr int SystemMemoryPerGraphicsMemory = 4;

/// The first value of that name in the kernel's list of processors.
std::string ProcessorProperty(std::string_view name) {
    std::ifstream list("/proc/cpuinfo");
    for (std::string line; std::getline(list, line);) {
        if (const size_t colon = line.find(": "); line.starts_with(name) && colon != std::string::npos)
            return line.substr(colon + 2);
    }
    return {};
}

/// The highest frequency where the kernel tells it, or else the present one.
int ProcessorMegahertz() {
    if (int kilohertz = 0; std::ifstream("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq") >> kilohertz)
        return kilohertz / 1000;
    return std::atoi(ProcessorProperty("cpu MHz").c_str());
}

int MemoryMegabytes() {
    const int64_t pages = std::max(sysconf(_SC_PHYS_PAGES), 0L);
    return static_cast<int>(pages * sysconf(_SC_PAGESIZE) / (1024 * 1024));
}

std::string KernelName() {
    utsname names{};
    uname(&names);
    return std::string(names.sysname) + " " + names.release;
}

} // namespace

Hardware::Hardware()
    : OperatingSystem(KernelName()),
      ProcessorType(ProcessorProperty("model name")),
      ProcessorCount(static_cast<int>(std::thread::hardware_concurrency())),
      ProcessorFrequency(ProcessorMegahertz()),
      SystemMemory(MemoryMegabytes()),
      GpuName(Graphics::Info().Name) {
    if (Graphics::Get().Device().Draws() && !Graphics::Info().IsSoftware)
        GraphicsMemory = SystemMemory / SystemMemoryPerGraphicsMemory;
}

} // namespace Platform

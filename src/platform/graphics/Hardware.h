// What the computer is made of, read on first use. A figure that cannot be found is 0. A test may overwrite any.
#pragma once

#include "platform/scene/Runtime.h"

#include <string>

namespace Platform {

class Hardware final : public Service {
public:
    Hardware();

    static Hardware& Get() { return Runtime::Use<Hardware>(); }

    std::string OperatingSystem;
    std::string ProcessorType;
    int ProcessorCount = 0;
    int ProcessorFrequency = 0; ///< MHz.
    int SystemMemory = 0;       ///< Megabytes.
    std::string GpuName;
    /// Megabytes; 0 without a GPU. OpenGL ES cannot tell it, so a GPU is taken to have what an integrated one may use.
    int GraphicsMemory = 0;
};

} // namespace Platform

// What a graphics device keeps beside a mesh, a texture or a shader pass. It goes when its resource does.
#pragma once

#include <memory>

namespace Platform {

class DeviceCopy {
public:
    virtual ~DeviceCopy() = default;
};

/// Empty until a device first draws with the resource.
using DeviceSlot = std::unique_ptr<DeviceCopy>;

} // namespace Platform

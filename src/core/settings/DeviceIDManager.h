// The identifier by which the backend knows this device.
#pragma once

#include "core/Namespaces.h"
#include "platform/device/Application.h"

namespace Orvo::Velmora::DeviceIDManager {

/// The same for the whole run: the platform reads it once and keeps it.
inline const std::string& GetDeviceID() {
    return Application::DeviceId();
}

} // namespace Orvo::Velmora::DeviceIDManager

// The parts of a quality level that the frame-rate and vehicle-reflection controllers read.
#pragma once

#include "core/Namespaces.h"

#include <string>
#include <vector>

namespace Orvo::Velmora {

struct FPSProfile {
    std::vector<std::string> Scenes;
    int FPS = 0;
};

struct FPSSettings {
    /// That of the first profile which lists the scene, or else the default.
    int GetFPS(std::string_view inSceneName) const;

    std::vector<FPSProfile> Profiles;
    int DefaultFPS = -1; ///< -1 leaves the frame rate to the display.
};

/// Over how many frames a reflection's six faces are drawn.
enum class ReflectionTimeSlicing { AllFacesAtOnce, IndividualFaces, NoTimeSlicing };
/// The value is the size of a face in pixels.
enum class ReflectionResolution { UltraLow = 64, VeryLow = 128, Low = 256, Medium = 512, High = 1024, VeryHigh = 2048 };

struct VehicleReflectionSettings {
    bool ReflectionEnabled = false;
    ReflectionTimeSlicing TimeSlicingMode = ReflectionTimeSlicing::AllFacesAtOnce;
    ReflectionResolution Resolution = ReflectionResolution::UltraLow;
};

} // namespace Orvo::Velmora

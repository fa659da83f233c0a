/*
 * Registers the frame-rate and reflection settings with the reflection system, and resolves a
 * scene's name to its frame rate.
 */
#include "visuals/quality/ControllerSettings.h"

#include "platform/reflect/Reflect.h"

#include <algorithm>

namespace Orvo::Velmora {

REFLECT(FPSProfile) {
    FIELD(Scenes);
    FIELD(FPS);
}

REFLECT(FPSSettings) {
    FIELD(Profiles);
    FIELD(DefaultFPS);
}

REFLECT_ENUM(ReflectionTimeSlicing, AllFacesAtOnce, IndividualFaces, NoTimeSlicing);

REFLECT_ENUM(ReflectionResolution, UltraLow, VeryLow, Low, Medium, High, VeryHigh);

REFLECT(VehicleReflectionSettings) {
    FIELD(ReflectionEnabled);
    FIELD(TimeSlicingMode);
    FIELD(Resolution);
}

int FPSSettings::GetFPS(std::string_view inSceneName) const {
    for (const FPSProfile& profile : Profiles) {
        // The whole name must match, case included. A listed scene takes its profile's FPS even
        // when that is 0, without falling back to DefaultFPS.
        if (std::ranges::find(profile.Scenes, inSceneName) != profile.Scenes.end())
            return profile.FPS;
    }
    return DefaultFPS;
}

} // namespace Orvo::Velmora

// Turns the quality level's vehicle-reflection entry into the settings of a vehicle's reflection probe. A level whose
// entry is not in the map turns the reflections off, which is how the lowest level has no vehicle probe.
#pragma once

#include "platform/math/OrderedMap.h"
#include "visuals/quality/QualitySystem.h"

namespace Orvo::Velmora {

class VehicleReflections;

class VehicleReflectionQualityController final : public QualityController {
public:
    using VehicleReflectionSettings = Velmora::VehicleReflectionSettings;
    using ReflectionSettingsMap = OrderedMap<ObjectId, VehicleReflectionSettings>;

    /// The debug override while it is on; otherwise the level's entry, or off without one.
    void SetQuality(const DBQualitySettings& level) override;

    Ref<VehicleReflections> m_Reflections;
    ReflectionSettingsMap m_SettingsMap;
};

} // namespace Orvo::Velmora

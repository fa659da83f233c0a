// The AI riders' system as a race knows it. The race game mode initialises it once the riders have spawned and
// uninitialises it at the race's end, and the grid asks it for each AI rider's personality. The AI's own system is the
// one subclass, and shares this instance.
#pragma once

#include "core/foundation/BaseSystem.h"
#include "core/foundation/ObjectId.h"

namespace Orvo::Velmora {

class AICompetitorConfigData;

class RaceAI : public BaseSystem<RaceAI> {
public:
    /// A copy of the template with a steady skill. The ranges are those of the middle values; the ids make no
    /// difference.
    virtual Asset<AICompetitorConfigData> GetAICompetitorConfiguration(float desiredSkill, Vec2 aggressivityRange,
                                                                       Vec2 errorRange, ObjectId trackId,
                                                                       ObjectId weatherId,
                                                                       ObjectId vehicleId) const = 0;
};

} // namespace Orvo::Velmora

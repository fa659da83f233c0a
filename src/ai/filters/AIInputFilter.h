// Filters shape the throttle, brake and steer that a rider derives from its target, before behaviours add their own.
// The mind runs them in the order of its list. Speeds are km/h. What a filter remembers survives a reset of the mind.
#pragma once

#include "ai/mind/AIMindComponent.h"
#include "ai/mind/StepContribution.h"

namespace Orvo::Velmora {

/// The mind neither checks nor hands in a filter's sensors.
class AIInputFilter : public AISensorsListener {
public:
    virtual StepContribution ApplyFilter(float /*deltaTime*/, StepContribution step) { return step; }

protected:
    std::string_view KindName() const final { return "AI Input Filter"; }
};

} // namespace Orvo::Velmora

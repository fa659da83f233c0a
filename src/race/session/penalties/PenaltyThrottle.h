// The part of a vehicle's input chain that a penalty slows: while one lasts, the human's throttle is scaled by its
// factor. The penalties find it among the penalised vehicle's components; the AI's input modifier that hands the
// human's input back implements it.
#pragma once

namespace Orvo::Velmora {

class PenaltyThrottle {
public:
    virtual ~PenaltyThrottle() = default;

    /// 1 while no penalty lasts.
    virtual void SetPenaltyThrottleFactor(float factor) = 0;
};

} // namespace Orvo::Velmora

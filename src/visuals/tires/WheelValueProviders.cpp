/*
 * Turns the wheel state last received into a fraction each frame, from slip built up over time or
 * from the present turning speed.
 */
#include "visuals/tires/WheelValueProviders.h"

namespace Orvo::Velmora {

REFLECT(BaseFloatValueProvider, Component) {}
REFLECT(WheelSlipProvider, BaseFloatValueProvider) {
    FIELD(SlipBounds);
    FIELD(SlipTimeBounds);
    FIELD(SlipCooldownTime);
}
REFLECT(WheelAngularVelocityProvider, BaseFloatValueProvider) {
    FIELD(AngularVelocityBounds);
}
REFLECT(WheelRadiusProvider, BaseFloatValueProvider) {}

void WheelSlipProvider::OnFrame() {
    const float delta = Time::Delta();
    // With the defaults, 6 / 2 = 3 seconds of SlipTime drain per second. SlipCooldownTime must not
    // be 0, as it divides.
    const float drain = delta * SlipTimeBounds.y / SlipCooldownTime;
    if (!WheelState.isGrounded) {
        // Only the stored time drains in the air; SlipTimeFraction is worked out again once the
        // wheel is grounded.
        SlipTime = std::max(SlipTime - drain, 0.0f);
        return;
    }
    const float slip = Math::InverseLerp(SlipBounds.x, SlipBounds.y, WheelState.combinedSlip);
    // A combined slip of 3 within 1 to 5 gives 0.5, so at full load one second adds 0.5 to
    // SlipTime.
    if (slip > 0.0f)
        SlipTime += Math::Clamp01(WheelState.normalizedLoad) * slip * delta;
    else
        SlipTime -= drain;
    SlipTime = std::clamp(SlipTime, 0.0f, SlipTimeBounds.y);
    SlipTimeFraction = Math::InverseLerp(SlipTimeBounds.x, SlipTimeBounds.y, SlipTime);
}

void WheelAngularVelocityProvider::OnLoaded() {
    // The bounds are compared with an absolute speed, which is never negative.
    AngularVelocityBounds = glm::max(AngularVelocityBounds, Vec2(0.0f));
}

void WheelAngularVelocityProvider::OnFrame() {
    AngularVelocityFraction =
        WheelState.isGrounded
            ? Math::InverseLerp(AngularVelocityBounds.x, AngularVelocityBounds.y, std::abs(WheelState.angularVelocity))
            : 0.0f;
}

} // namespace Orvo::Velmora

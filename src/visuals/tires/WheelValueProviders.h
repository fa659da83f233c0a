// Small components that turn a wheel's state into a number for the particle modules: how long the tyre has slipped,
// how fast it turns, how big it is. A WheelParticlesController hands them the wheel's state; they work out their
// value each frame while they are enabled.
#pragma once

#include "core/Namespaces.h"
#include "platform/scene/Component.h"
#include "vehicle/telemetry/TelemetryRecords.h"

namespace Orvo::Velmora {

template<class T>
class IValueProvider {
public:
    virtual ~IValueProvider() = default;
    virtual T GetValue() const = 0;
};

class IWheelValueProvider {
public:
    virtual ~IWheelValueProvider() = default;
    virtual void SetWheelState(const WheelState& inWheelState) = 0;
};

class BaseFloatValueProvider : public Component, public IValueProvider<float> {};

/// 0 until the tyre has slipped for SlipTimeBounds.x seconds, 1 from SlipTimeBounds.y on; it drains when the slip
/// stops, and keeps its value while the wheel is in the air.
class WheelSlipProvider final : public BaseFloatValueProvider, public IWheelValueProvider {
public:
    void OnFrame() override;
    float GetValue() const override { return SlipTimeFraction; }
    void SetWheelState(const WheelState& inWheelState) override { WheelState = inWheelState; }

    Vec2 SlipBounds{1.0f, 5.0f};     ///< Combined slip at which it starts to count, and counts fully.
    Vec2 SlipTimeBounds{0.8f, 6.0f}; ///< Seconds.
    float SlipCooldownTime = 2.0f;   ///< Seconds to drain the whole of SlipTimeBounds.y.
    float SlipTime = 0.0f;           ///< Seconds.
    float SlipTimeFraction = 0.0f;
    Velmora::WheelState WheelState;
};

/// The share of AngularVelocityBounds that the wheel turns at on the ground; 0 in the air.
class WheelAngularVelocityProvider final : public BaseFloatValueProvider, public IWheelValueProvider {
public:
    void OnLoaded() override;
    void OnFrame() override;
    float GetValue() const override { return AngularVelocityFraction; }
    void SetWheelState(const WheelState& inWheelState) override { WheelState = inWheelState; }

    Vec2 AngularVelocityBounds{0.0f, 30.0f}; ///< rad/s, as the wheel state gives it; never below 0.
    float AngularVelocityFraction = 0.0f;
    Velmora::WheelState WheelState;
};

/// The tyre's radius, in metres.
class WheelRadiusProvider final : public BaseFloatValueProvider, public IWheelValueProvider {
public:
    float GetValue() const override { return Radius; }
    void SetWheelState(const WheelState& inWheelState) override { Radius = inWheelState.radius; }

    float Radius = 0.0f;
};

} // namespace Orvo::Velmora

// The parametric modifiers whose inputs are a vehicle's telemetry. Every input reads 0 while no vehicle is bound.
#pragma once

#include "render/camera/modifiers/ParametricModifiers.h"
#include "vehicle/Vehicle.h"

namespace Orvo::Velmora {

/// One reading of a vehicle, placed within bounds that are in its own unit.
class VehicleParameter final : public CameraModifierParameter, public IVehicleBindable {
public:
    enum class ParameterType {
        Speed,                ///< m/s; 0 to 1.
        Acceleration,         ///< 0 to 1.
        BankingAngle,         ///< Degrees; -1 to 1.
        VelocityForwardDelta, ///< The slide, -1 to 1. Equal bounds below 90 degrees make it 0 when riding straight.
        Steer,                ///< -1 to 1.
        Jerk,                 ///< 0 to 1.
        Brake,                ///< 0 to 1.
        BrakeTime,            ///< 0 to 1, or plain seconds when the bounds are not a span of time.
        Yaw,                  ///< Degrees; -1 to 1.
        NumGroundedWheels,    ///< 0 to 1.
    };

    struct Operator {
        enum class OpType { Abs, OneMinus, Step };

        float Apply(float value) const;

        OpType Type = OpType::Abs;
        float AdditionalParam = 0.0f; ///< The threshold of Step.
    };

    float GetNormalizedInput(float deltaTime) override;
    void Reset() override { Duration = 0.0f; }
    void BindToVehicle(Vehicle& vehicle) override;
    void UnbindFromVehicle() override;

    ParameterType Type = ParameterType::Speed;
    Vec2 Bounds{20.0f, 100.0f};
    std::vector<Operator> Operators; ///< Applied in order.

    Ref<VehicleDataProvider> DataProvider;

private:
    float Read(float deltaTime);
    float Unsigned(float value) const { return Math::InverseLerp(Bounds.x, Bounds.y, value); }
    float Signed(float value) const { return 2.0f * Unsigned(value) - 1.0f; }
    float ReadSlide() const;
    float ReadBrakeTime(float deltaTime);

    Ref<IVehicleInputController> VehicleInputController;
    float Duration = 0.0f; ///< Of the present braking.
};

class VehicleCameraModifier final : public ParametricCameraDataModifier, public IVehicleBindable {
public:
    /// As VehicleParameter reads them, except that the lean is a share of the bike's greatest and ignores the bounds.
    enum class Variable { Speed, Acceleration, BankingAngle, VelocityForwardDelta, Steer, Jerk };

    void BindToVehicle(Vehicle& vehicle) override { m_reading.BindToVehicle(vehicle); }
    void UnbindFromVehicle() override { m_reading.UnbindFromVehicle(); }

    Variable Parameter = Variable::Speed;
    Vec2 ParameterBounds{20.0f, 100.0f};

protected:
    float GetNormalizedInput() override;

private:
    VehicleParameter m_reading;
};

class MultiParameterVehicleCameraModifier final : public MultiParameterCameraDataModifier<VehicleParameter>,
                                                  public IVehicleBindable {
public:
    void BindToVehicle(Velmora::Vehicle& vehicle) override;
    void UnbindFromVehicle() override;

protected:
    float GetNormalizedInput(float deltaTime) override;

private:
    Ref<Velmora::Vehicle> Vehicle;
};

} // namespace Orvo::Velmora

/*
 * Turns vehicle telemetry into the normalised inputs of the parametric camera offsets. A
 * VehicleParameter reads one quantity, scales it by its Bounds and passes it through its operators
 * in order. One modifier drives its offsets from a single such reading, the other binds a list of
 * them and leaves the combining to its base class. Binding supplies the data source, and without
 * it a reading starts from 0.
 */
#include "render/camera/modifiers/VehicleCameraModifiers.h"

namespace Orvo::Velmora {

REFLECT_ENUM(VehicleParameter::ParameterType, Speed, Acceleration, BankingAngle, VelocityForwardDelta, Steer, Jerk,
             Brake, BrakeTime, Yaw, NumGroundedWheels);
REFLECT_ENUM(VehicleParameter::Operator::OpType, Abs, OneMinus, Step);
REFLECT_ENUM(VehicleCameraModifier::Variable, Speed, Acceleration, BankingAngle, VelocityForwardDelta, Steer, Jerk);

REFLECT(VehicleParameter::Operator) {
    FIELD(Type);
    FIELD(AdditionalParam);
}

REFLECT(VehicleParameter) {
    FIELD(Type);
    FIELD(Bounds);
    FIELD(Operators);
}

REFLECT(VehicleCameraModifier, ParametricCameraDataModifier) {
    FIELD(Parameter);
    FIELD(ParameterBounds);
}

REFLECT(MultiParameterVehicleCameraModifier, MultiParameterCameraDataModifier<VehicleParameter>) {}

float VehicleParameter::Operator::Apply(float value) const {
    switch (Type) {
    case OpType::Abs: return std::abs(value);
    case OpType::OneMinus: return 1.0f - value;
    // A value equal to the threshold still gives 0.
    case OpType::Step: return value > AdditionalParam ? 1.0f : 0.0f;
    }
    return value;
}

float VehicleParameter::GetNormalizedInput(float deltaTime) {
    float value = DataProvider ? Read(deltaTime) : 0.0f;
    // The order counts: Abs then OneMinus turns -0.25 into 0.75, the reverse gives 1.25. The
    // operators also run on the 0 of an unbound parameter, which OneMinus turns into 1.
    for (const Operator& step : Operators)
        value = step.Apply(value);
    return value;
}

void VehicleParameter::BindToVehicle(Vehicle& vehicle) {
    DataProvider = vehicle.GetVehicleDataProvider();
    VehicleInputController = vehicle.GetVehicleInputController();
}

void VehicleParameter::UnbindFromVehicle() {
    DataProvider = nullptr;
    VehicleInputController = nullptr;
}

float VehicleParameter::Read(float deltaTime) {
    using enum ParameterType;
    switch (Type) {
    case Speed: return Unsigned(DataProvider->GetSpeed());
    case Acceleration: return Unsigned(DataProvider->GetAcceleration());
    case BankingAngle: return Signed(DataProvider->GetBankingAngle());
    case VelocityForwardDelta: return ReadSlide();
    case Steer: return Signed(VehicleInputController->GetSteer());
    case Jerk: return Unsigned(DataProvider->GetJerk());
    case Brake: return Unsigned(DataProvider->GetBrake());
    case BrakeTime: return ReadBrakeTime(deltaTime);
    case Yaw: return Signed(DataProvider->GetYawAngle());
    case NumGroundedWheels: return Unsigned(static_cast<float>(DataProvider->GetNumGroundedWheels()));
    }
    return 0.0f;
}

float VehicleParameter::ReadSlide() const {
    constexpr float MinSpeed = 1.0f;
    const Vec3 velocity = DataProvider->GetTransform().InverseTransformDirection(DataProvider->GetVelocity());
    // Near standstill the velocity has no dependable direction, so the vehicle counts as going
    // straight ahead.
    const Vec3 travel =
        DataProvider->GetSpeed() < MinSpeed ? Math::Forward : Math::Normalized(Vec3(velocity.x, 0.0f, velocity.z));
    // 0 when going straight ahead or straight back, and 1 or -1 when fully sideways. At 60 degrees
    // to the right travel.z is 0.5, so the slide is 0.5.
    const float slide = (1.0f - std::abs(travel.z)) * Math::Sign(travel.x);
    return 2.0f * Math::InverseLerp(-std::cos(Bounds.x * Math::DegToRad), std::cos(Bounds.y * Math::DegToRad), slide) -
           1.0f;
}

// Counts the seconds for which the brake has been held, and starts again from 0 once it is
// released. Each call adds deltaTime, so it must run once per pass. Without usable Bounds the
// plain seconds are returned, which can exceed 1.
float VehicleParameter::ReadBrakeTime(float deltaTime) {
    if (DataProvider->GetBrake() <= 0.0f)
        return Duration = 0.0f;
    Duration += deltaTime;
    return Bounds.x >= 0.0f && Bounds.y > 0.0f ? Unsigned(Duration) : Duration;
}

float VehicleCameraModifier::GetNormalizedInput() {
    // The vehicle supplies its own normalised lean here, so ParameterBounds plays no part.
    if (Parameter == Variable::BankingAngle && m_reading.DataProvider)
        return Math::Clamp(m_reading.DataProvider->GetNormalizedBankingAngle(), -1.0f, 1.0f);
    // The cast needs both enums to give the same name the same number; a new Variable has to keep
    // to that.
    m_reading.Type = static_cast<VehicleParameter::ParameterType>(Parameter);
    m_reading.Bounds = ParameterBounds;
    // No Variable counts time, so a zero step is enough.
    return m_reading.GetNormalizedInput(0.0f);
}

void MultiParameterVehicleCameraModifier::BindToVehicle(Velmora::Vehicle& vehicle) {
    Vehicle = vehicle;
    // Reaches the parameters present now; one added later stays unbound until the next call.
    for (VehicleParameter& parameter : Parameters)
        parameter.BindToVehicle(vehicle);
}

void MultiParameterVehicleCameraModifier::UnbindFromVehicle() {
    std::ranges::for_each(Parameters, &VehicleParameter::UnbindFromVehicle);
    Vehicle = nullptr;
}

float MultiParameterVehicleCameraModifier::GetNormalizedInput(float deltaTime) {
    // The check keeps unbound offsets at rest, since an unbound parameter with OneMinus would
    // otherwise report 1.
    return Vehicle ? MultiParameterCameraDataModifier::GetNormalizedInput(deltaTime) : 0.0f;
}

} // namespace Orvo::Velmora

/*
 * Turns the rear wheel's spin into engine rpm, shifts gears by it and works out the torque at the
 * wheel. ExternalUpdate must run first in a step, as it sets the wheel speed, rpm, gear and
 * full-throttle torque that GetTorque then reads. The throttle is separate: calcRpm and GetTorque
 * use whatever was set last. Saved state covers the rpm, gear, shift timer and neutral, while the
 * wheel speed and full-throttle torque are renewed by the next ExternalUpdate.
 */
#include "vehicle/bike/Engine.h"

namespace Brightwhirl::Ibisco {

REFLECT(EngineConfigData) {
    FIELD(fMinRpm);
    FIELD(fMaxRpm);
    FIELD(fMinTorque);
    FIELD(fMaxTorque);
    FIELD(torqueCurve);
    FIELD(fGearUpThreshold);
    FIELD(fGearDownThreshold);
    FIELD(fUpTime);
    FIELD(fDownTime);
    FIELD(fPrimaryDriveRatio);
    FIELD(fSecondaryDriveRatio);
    FIELD(rotationalFriction);
    FIELD(viscousFriction);
    FIELD(aGearRatios);
}

REFLECT(Engine, Component) {
    FIELD(EngineData);
    FIELD(smoothRpm);
}

namespace {

// What is left of the torque with a worn-out exhaust.
constexpr float WornTopTorque = 0.9f;
constexpr float WornBottomTorque = 0.8f;

constexpr float NeutralRevShare = 0.4f; ///< Of the maximum rpm, added to idle at full throttle.
constexpr float NeutralRpmRate = 3.0f;  ///< Per second.
constexpr float InGearRpmRate = 10.0f;
// Lifts the lowest rpm: an idle of 1000 becomes 1250 at half throttle.
constexpr float ThrottleIdleRise = 500.0f;

} // namespace

void Engine::OnEnable() {
    currentGear = FirstGear;
    currentRpm = _throttle = _gearTime = _maxTorque = 0.0f;
    _neutral = false;
    EngineData.torqueCurve.Wrap = Curve::WrapMode::Clamp;
}

// A shift needs a second calcRpm, so that the torque below is read at the new gear's rpm and not
// the old one's.
void Engine::ExternalUpdate(float wheelAngularVelocity, float deltaTime, float torqueMultipler) {
    _wheelOmega = wheelAngularVelocity;
    calcRpm(deltaTime);
    if (UpdateGearbox(deltaTime))
        calcRpm(deltaTime);

    const float top = EngineData.fMaxTorque * Math::Lerp(WornTopTorque, 1.0f, torqueMultipler);
    const float bottom = EngineData.fMinTorque * Math::Lerp(WornBottomTorque, 1.0f, torqueMultipler);
    const float revs = Math::InverseLerp(EngineData.fMinRpm, EngineData.fMaxRpm, currentRpm);
    // Reverse pulls with the plain minimum torque, whatever the rpm or the exhaust's condition.
    _maxTorque = IsInReverse() ? EngineData.fMinTorque : Math::Lerp(bottom, top, EngineData.torqueCurve.Evaluate(revs));
}

// at() throws if the gear has no ratio.
float Engine::OverallRatio() const {
    return EngineData.fPrimaryDriveRatio * EngineData.fSecondaryDriveRatio *
           EngineData.aGearRatios.at(static_cast<size_t>(currentGear));
}

void Engine::calcRpm(float deltaTime) {
    // In neutral the throttle alone sets the target: 1000 idle, 10000 maximum and half throttle
    // give 1000 + 0.4 * 0.5 * 10000 = 3000. In gear, an overall ratio of 10 at 50 rad/s gives
    // about 4775.
    _wheelRpm = _neutral ? EngineData.fMinRpm + NeutralRevShare * _throttle * EngineData.fMaxRpm
                         : OverallRatio() * std::abs(_wheelOmega) * WToRpm;
    // The exchange stands first so that the flag is used up even when smoothRpm is off.
    const bool jumps = std::exchange(newGear, false) || !smoothRpm;
    const float rate = _neutral ? NeutralRpmRate : InGearRpmRate;
    currentRpm = Math::Clamp(jumps ? _wheelRpm : Math::Lerp(currentRpm, _wheelRpm, rate * deltaTime),
                             EngineData.fMinRpm + ThrottleIdleRise * std::abs(_throttle), EngineData.fMaxRpm);
}

// The timer runs in neutral and reverse too. It restarts before the shift is tried, so a refusal
// in the top or first gear also waits out the full time.
bool Engine::UpdateGearbox(float deltaTime) {
    _gearTime += deltaTime;
    if (currentGear < FirstGear || _neutral)
        return false;

    if (currentRpm > EngineData.fGearUpThreshold && _gearTime > EngineData.fUpTime) {
        _gearTime = 0.0f;
        return ShiftUp();
    }
    if (currentRpm < EngineData.fGearDownThreshold && _gearTime > EngineData.fDownTime) {
        _gearTime = 0.0f;
        return ShiftDown();
    }
    return false;
}

// From reverse this selects first gear, whereas ShiftDown stops at first and cannot reach reverse.
bool Engine::ShiftUp() {
    if (currentGear + 1 >= std::ssize(EngineData.aGearRatios))
        return false;
    Shift(1);
    return true;
}

bool Engine::ShiftDown() {
    if (currentGear <= FirstGear)
        return false;
    Shift(-1);
    return true;
}

// The gear is already changed when listeners hear of it.
void Engine::Shift(int gears) {
    currentGear += gears;
    newGear = true;
    GearChanged.Raise(gears > 0);
}

// Going in or out of neutral selects first gear without raising GearChanged or setting newGear, so
// the rpm glides to its new target.
void Engine::setNeutral(bool neutral) {
    if (neutral == _neutral)
        return;
    currentGear = FirstGear;
    _neutral = neutral;
    _gearTime = 0.0f;
}

// Friction acts against the wheel's spin, whichever way it turns. At a ratio of 10 and 20 rad/s
// the engine turns at 200 rad/s; factors of 0.05 and 0.0005 then take off 200 * (0.05 + 0.1) = 30
// N m.
float Engine::GetTorque() const {
    if (_neutral)
        return 0.0f;
    const float ratio = OverallRatio();
    const float drive = ratio * _maxTorque * _throttle * (IsInReverse() ? -1.0f : 1.0f);
    const float engineSpeed = ratio * std::abs(_wheelOmega);
    const float friction = engineSpeed * (EngineData.rotationalFriction + engineSpeed * EngineData.viscousFriction);
    return drive - friction * Math::Sign(_wheelOmega);
}

// State is deduced as const for a restore. A field added to EngineState must be listed here, or it
// is neither saved nor restored.
template<class State, class Visit>
void Engine::VisitStateFields(State& state, Visit visit) {
    visit(state.currentRpm, currentRpm);
    visit(state.currentGear, currentGear);
    visit(state.gearTime, _gearTime);
    visit(state.neutral, _neutral);
}

EngineState Engine::updateEngineState() {
    VisitStateFields(_engineState, [](auto& kept, const auto& live) { kept = live; });
    return _engineState;
}

// Sets the gear without raising GearChanged.
void Engine::restoreEngineState(const EngineState& state) {
    VisitStateFields(state, [](const auto& kept, auto& live) { live = kept; });
}

} // namespace Brightwhirl::Ibisco

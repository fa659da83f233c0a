// A bike's engine and automatic gearbox. Its speed follows from the rear wheel's; the bike's controller steps it.
// Gear 0 is reverse, which the gearbox never selects by itself.
#pragma once

#include "core/Namespaces.h"
#include "platform/math/Curve.h"
#include "platform/scene/Component.h"

namespace Brightwhirl::Ibisco {

struct EngineConfigData {
    float fMinRpm = 0.0f;
    float fMaxRpm = 0.0f;
    float fMinTorque = 0.0f;       ///< N m, at 0 on the curve.
    float fMaxTorque = 0.0f;       ///< At 1 on the curve.
    Curve torqueCurve;             ///< Over the rpm range, both 0 to 1.
    float fGearUpThreshold = 0.0f; ///< rpm.
    float fGearDownThreshold = 0.0f;
    float fUpTime = 0.0f; ///< The least seconds since the last attempt to shift.
    float fDownTime = 0.0f;
    float fPrimaryDriveRatio = 0.0f;
    float fSecondaryDriveRatio = 0.0f;
    float rotationalFriction = 0.0f; ///< N m at the wheel for each rad/s of the engine.
    float viscousFriction = 0.0f;    ///< The same for its square.
    std::vector<float> aGearRatios;  ///< Reverse first.
};

/// Enough to carry on from an earlier step.
struct EngineState {
    float currentRpm = 0.0f;
    int currentGear = 0;
    float gearTime = 0.0f;
    bool neutral = false;
};

class Engine final : public Component {
public:
    static constexpr float RpmToW = 0.10471976f;
    static constexpr float WToRpm = 9.549296f;
    static constexpr int ReverseGear = 0;
    static constexpr int FirstGear = 1;

    void OnEnable() override;

    /// `torqueMultipler` is the exhaust's condition, 0 to 1.
    void ExternalUpdate(float wheelAngularVelocity, float deltaTime, float torqueMultipler);
    /// At the wheel, friction taken off.
    float GetTorque() const;
    void SetThrottle(float throttle) { _throttle = throttle; }

    void setNeutral(bool neutral);
    bool isNeutral() const { return _neutral; }
    bool IsInReverse() const { return currentGear == ReverseGear; }
    /// These say whether there was a gear to go to.
    bool ShiftUp();
    bool ShiftDown();

    void SetRotationalFriction(float friction) { EngineData.rotationalFriction = friction; }
    float GetRotationalFriction() const { return EngineData.rotationalFriction; }

    EngineState updateEngineState();
    void restoreEngineState(const EngineState& state);

    EngineConfigData EngineData;
    bool smoothRpm = true;
    int currentGear = 0;
    float currentRpm = 0.0f;
    bool newGear = true;      ///< The rpm jumps to its target, once.
    Signal<bool> GearChanged; ///< True for up.

private:
    float OverallRatio() const;
    void calcRpm(float deltaTime);
    bool UpdateGearbox(float deltaTime);
    void Shift(int gears);
    /// Hands `visit` each field of `state` beside the member that it keeps: saving and restoring walk this list.
    template<class State, class Visit>
    void VisitStateFields(State& state, Visit visit);

    float _wheelOmega = 0.0f; ///< rad/s.
    bool _neutral = false;
    float _throttle = 0.0f;
    float _gearTime = 0.0f;
    float _maxTorque = 0.0f; ///< At full throttle and the present rpm.
    float _wheelRpm = 0.0f;  ///< The rpm that the wheel imposes.
    EngineState _engineState;
};

} // namespace Brightwhirl::Ibisco

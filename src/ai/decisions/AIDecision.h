// A condition on which a rider's state machine moves on. While a decision is active the mind checks it on every
// strategic step, and sends its event when its tests hold.
#pragma once

#include "ai/mind/AIMindComponent.h"

namespace Orvo::Velmora {

class AIDecisionTest : public AIMindComponent {
public:
    using Sensors = std::span<const Ref<AISensor>>;

    void Init(AIMind& mind);
    void EnableTest(Sensors sensors) { OnEnableTest(sensors); }
    void DisableTest() { OnDisableTest(); }
    void Reset() { OnReset(); }
    bool DoTest(float deltaTime, Sensors sensors) { return OnDoTest(deltaTime, sensors) != mIsNot; }

    void AddDependency(ObjectId sensorId) { AddIfAbsent(mSensorsDependencyIds, sensorId); }
    const std::vector<ObjectId>& SensorsDependenciesIds() const { return mSensorsDependencyIds; }

    bool mIsNot = false; ///< Inverts the result; a timer runs all the same.

protected:
    virtual void OnEnableTest(Sensors /*sensors*/) {}
    virtual void OnDisableTest() {}
    virtual bool OnDoTest(float /*deltaTime*/, Sensors /*sensors*/) { return true; }
    /// Where a test declares its sensors.
    virtual void OnInit() {}
    virtual void OnReset() {}

private:
    std::vector<ObjectId> mSensorsDependencyIds;
};

class AIDecision final : public AISensorsListener {
public:
    enum class DecisionBoolean { eAnd, eOr };

    void Init(AIMind& mind);
    /// Restarts the tests' timers.
    void EnableDecision();
    /// The tests are not told.
    void DisableDecision() { mSensors.clear(); }
    void Reset();
    /// Stops at the test that settles it, so the timers of later ones stand still.
    bool CheckDecision(float deltaTime);

    const std::string& TransitionName() const { return mTransitionName; }

    DecisionBoolean mDecisionBoolean = DecisionBoolean::eAnd;
    std::string mTransitionName; ///< The event to send.
    std::vector<Ref<AIDecisionTest>> mDecisionTests;

private:
    std::string_view KindName() const override { return "AI Decision"; }
};

} // namespace Orvo::Velmora

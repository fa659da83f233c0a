// Puts a vehicle back on the track when one of its conditions finds it stuck. It starts disabled; game events switch
// it on for the race and off after it. A cool-down follows each switching on and each repositioning.
#pragma once

#include "core/events/GameEvent.h"
#include "core/util/ComponentsList.h"
#include "race/track/respawn/VehicleRepositionConditions.h"

namespace Orvo::Velmora {

using ConditionComponentList = ComponentsList<VehicleRepositionCondition>;

class VehicleRepositionController final : public Component {
public:
    void OnWake() override;
    void OnFrame() override;
    void OnDestroy() override;

    bool IsAnyConditionVerified() const;
    bool IsRepositionAvailable() const { return !m_cooldown.IsRunning(); }
    /// Does nothing during a cool-down.
    void Reposition();

    Ref<Vehicle> vehicle;
    Ref<SceneObject> ConditionsRoot; ///< The conditions are on the objects below it.
    float cooldownTime = 0.0f;       ///< Seconds of game time.
    std::vector<Asset<GameEvent>> enablingEvents;
    std::vector<Asset<GameEvent>> disablingEvents;

private:
    void EnablingEventRaised();
    void DisablingEventRaised() { SetEnabled(false); }
    void StartCooldown();

    ConditionComponentList conditions;
    StepHandle m_cooldown;
};

} // namespace Orvo::Velmora

// The AI's place in a vehicle's input chain, after the human's. The mind publishes to it; its modifiers then overwrite
// the chain's throttle, brake and steer, so the last enabled one decides who rides.
#pragma once

#include "ai/mind/StepContribution.h"
#include "race/session/penalties/PenaltyThrottle.h"
#include "vehicle/input/InputController.h"
#include "vehicle/input/VehicleInput.h"

namespace Orvo::Velmora {

class AIVehicleInputProvider;

class AIVehicleInputProviderModifierBase : public Component {
public:
    /// `humanInput` is what the chain held when it reached the provider; `input` is the modifier's own slot.
    virtual void UpdateInput(float deltaTime, StepContribution aiInput, const VehicleInput& humanInput,
                             VehicleInput& globalInput, VehicleInput& input) = 0;

    void SetAIVehicleInputProvider(Ref<AIVehicleInputProvider> aiInputProvider) { provider = aiInputProvider; }

protected:
    Ref<AIVehicleInputProvider> provider;
};

/// Puts the human's input back, with the throttle scaled by any penalty.
class AIVehicleInputProviderModifierMult final : public AIVehicleInputProviderModifierBase, public PenaltyThrottle {
public:
    void UpdateInput(float deltaTime, StepContribution aiInput, const VehicleInput& humanInput,
                     VehicleInput& globalInput, VehicleInput& input) override;
    void SetPenaltyThrottleFactor(float factor) override { PenaltyThrottleFactor = factor; }

    float PenaltyThrottleFactor = 1.0f;
    // Only stored.
    float BrakeModifier = 1.0f;
    float ThrottleModifier = 1.0f;
    LayerMask TrackRaycastLayer;
};

class AIVehicleInputProvider : public InputProvider<VehicleInput> {
public:
    void OnStart() override;
    /// Does nothing before the start.
    void UpdateInput(float deltaTime, VehicleInput& globalInput, VehicleInput& input) override;

    void SetInputState(const StepContribution& currentFrameResult) { m_input = currentFrameResult; }
    /// None when there is no such modifier.
    template<class T>
    Ref<T> GetVehicleInputProviderModifiers() const {
        return ModifiersRoot->GetComponent<T>();
    }

    StepContribution m_input;
    Ref<SceneObject> ModifiersRoot;

private:
    std::vector<Ref<AIVehicleInputProviderModifierBase>> m_Modifiers; ///< As they were at the start.
    std::vector<VehicleInput> m_FrameInputs;
    VehicleInput m_StartInput;
};

} // namespace Orvo::Velmora

namespace Orvo::VKZ {

/// Lets the AI ride.
class AIVehicleInputProviderModifierSimple final : public AIVehicleInputProviderModifierBase {
public:
    void UpdateInput(float deltaTime, StepContribution aiInput, const VehicleInput& humanInput,
                     VehicleInput& globalInput, VehicleInput& input) override;
};

} // namespace Orvo::VKZ
